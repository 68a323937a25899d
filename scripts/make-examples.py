#!/usr/bin/env python3
"""Writes the sample objects in examples/ as object files (CR LF, one value a line), and
a few as Wavefront OBJ files of faces (LF), as other 3D programs write them.

Every object keeps the editor's entry rules: whole coordinates in -200..200, lines that
join two entered points by their numbers, at most 999 points. A Wavefront sample keeps
them once Open has scaled it, with at most 200 points so that every point number fits a
line cell. Run it again after changing an object here; the files it writes are committed.
"""

import math
import pathlib

EXAMPLES = pathlib.Path(__file__).resolve().parent.parent / "examples"
MAX_POINTS = 999
LIMIT = 200


def write_object(name, points, lines):
    assert 1 <= len(points) <= MAX_POINTS, name
    for p in points:
        assert all(isinstance(v, int) and -LIMIT <= v <= LIMIT for v in p), (name, p)
    # A point number is a cell value too: within 1..200 and an entered point.
    last = min(len(points), LIMIT)
    for a, b in lines:
        assert 1 <= a <= last and 1 <= b <= last and a != b, (name, a, b)
    assert len(set(tuple(sorted(l)) for l in lines)) == len(lines), name
    out = [4, len(points) + 2, 3, len(lines) + 2]
    for axis in range(3):
        out += [p[axis] for p in points] + [""]
    for end in range(2):
        out += [l[end] for l in lines] + [""]
    text = "".join(f"{v}\r\n" for v in out)
    (EXAMPLES / f"{name}.obj").write_bytes(text.encode("ascii"))


def ring(points, first, count):
    """Lines around `count` consecutive points starting at number `first`."""
    return [(first + i, first + (i + 1) % count) for i in range(count)]


def rounded(p):
    return tuple(int(round(v)) + 0 for v in p)


def cube():
    s = 100
    pts = [(x, y, z) for z in (-s, s) for y in (-s, s) for x in (-s, s)]
    lines = []
    for i in range(8):
        for bit in (1, 2, 4):
            j = i | bit
            if j != i:
                lines.append((i + 1, j + 1))
    return pts, lines


def tetrahedron():
    s = 120
    pts = [(s, s, s), (s, -s, -s), (-s, s, -s), (-s, -s, s)]
    lines = [(a, b) for a in range(1, 5) for b in range(a + 1, 5)]
    return pts, lines


def octahedron():
    s = 150
    pts = [(s, 0, 0), (-s, 0, 0), (0, s, 0), (0, -s, 0), (0, 0, s), (0, 0, -s)]
    lines = [(a, b) for a in range(1, 7) for b in range(a + 1, 7) if (a - 1) // 2 != (b - 1) // 2]
    return pts, lines


def pyramid():
    s, h = 110, 130
    pts = [(-s, -70, -s), (s, -70, -s), (s, -70, s), (-s, -70, s), (0, h, 0)]
    lines = ring(pts, 1, 4) + [(i, 5) for i in range(1, 5)]
    return pts, lines


def house():
    w, d, h, roof = 100, 70, 60, 140
    body = [(x, y, z) for y in (-h - 40, h - 40) for z in (-d, d) for x in (-w, w)]
    # 1..4 the floor, 5..8 the eaves; 9, 10 the ridge; 11..14 the door on the front wall
    pts = body + [(-w, roof - 40, 0), (w, roof - 40, 0)]
    pts += [(-25, -h - 40, -d), (25, -h - 40, -d), (25, 0, -d), (-25, 0, -d)]
    lines = [(1, 2), (2, 4), (4, 3), (3, 1), (5, 6), (6, 8), (8, 7), (7, 5)]
    lines += [(1, 5), (2, 6), (3, 7), (4, 8)]
    lines += [(9, 10), (5, 9), (7, 9), (6, 10), (8, 10)]
    lines += [(11, 14), (14, 13), (13, 12)]
    return pts, lines


def star():
    c, tip = 45, 190
    core = [(x, y, z) for z in (-c, c) for y in (-c, c) for x in (-c, c)]
    tips = [(tip, 0, 0), (-tip, 0, 0), (0, tip, 0), (0, -tip, 0), (0, 0, tip), (0, 0, -tip)]
    pts = core + tips
    lines = []
    for i in range(8):
        for bit in (1, 2, 4):
            if i | bit != i:
                lines.append((i + 1, (i | bit) + 1))
    for t, (axis, sign) in enumerate([(0, 1), (0, -1), (1, 1), (1, -1), (2, 1), (2, -1)]):
        for i, p in enumerate(core):
            if p[axis] * sign > 0:
                lines.append((9 + t, i + 1))
    return pts, lines


def letter_g():
    # The letter G as a polyline in the x-y plane, extruded to a depth of 60.
    outline = [(120, 90), (60, 140), (-60, 140), (-130, 70), (-130, -70), (-60, -140),
               (60, -140), (130, -80), (130, 10), (30, 10), (30, -40), (80, -40),
               (80, -70), (40, -100), (-40, -100), (-85, -50), (-85, 50), (-40, 100),
               (40, 100), (85, 60)]
    n = len(outline)
    pts = [(x, y, -30) for x, y in outline] + [(x, y, 30) for x, y in outline]
    lines = [(i + 1, i + 2) for i in range(n - 1)] + [(n, 1)]
    lines += [(n + i + 1, n + i + 2) for i in range(n - 1)] + [(2 * n, n + 1)]
    lines += [(i + 1, n + i + 1) for i in range(n)]
    return pts, lines


def limits():
    """The most the editor takes: 999 points and 3000 lines.

    A line names its points by numbers that the entry rules keep within 1..200, so the
    lines join the first 200 points, a torus of 20 x 10; points 201 to 999 wind a helix
    around it that no line uses (the viewer draws lines only).
    """
    big, small, around, tube = 125, 60, 20, 10
    pts = []
    for i in range(around):
        u = 2 * math.pi * i / around
        for j in range(tube):
            v = 2 * math.pi * j / tube
            r = big + small * math.cos(v)
            pts.append(rounded((r * math.cos(u), small * math.sin(v), r * math.sin(u))))
    for k in range(MAX_POINTS - len(pts)):
        t = 2 * math.pi * k / 80
        pts.append(rounded((190 * math.cos(t), -190 + 380 * k / (MAX_POINTS - 201), 190 * math.sin(t))))
    number = lambda i, j: (i % around) * tube + (j % tube) + 1
    steps = [(1, 0), (0, 1), (1, 1), (1, -1), (2, 0), (0, 2), (2, 1), (1, 2), (2, -1), (1, -2),
             (3, 0), (0, 3), (3, 1), (1, 3), (2, 2)]
    lines = []
    for di, dj in steps:
        for i in range(around):
            for j in range(tube):
                lines.append((number(i, j), number(i + di, j + dj)))
    return pts, lines


def number(v):
    """A coordinate as such programs print it: six decimals, no negative zero."""
    text = f"{v:.6f}"
    return "0.000000" if text == "-0.000000" else text


def write_wavefront(name, header, vertices, faces, extra=(), face_token=lambda i, k: str(i)):
    """Vertices are floats; faces list 1-based vertex numbers, each face outward."""
    assert 4 <= len(vertices) <= LIMIT, name
    for face in faces:
        assert len(face) >= 3 and all(1 <= i <= len(vertices) for i in face), (name, face)
    out = [f"# {header}", f"o {name.capitalize()}"]
    out += [f"v {number(x)} {number(y)} {number(z)}" for x, y, z in vertices]
    out += list(extra)
    out += ["s off"]
    for k, face in enumerate(faces):
        out.append("f " + " ".join(face_token(i, k) for i in face))
    text = "".join(f"{line}\n" for line in out)
    (EXAMPLES / f"{name}.obj").write_bytes(text.encode("ascii"))


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def unit(a):
    length = math.sqrt(dot(a, a))
    return tuple(p / length for p in a)


def icosahedron():
    """Twelve vertices of edge length 2 around the origin; twenty triangles, one normal each."""
    phi = (1 + math.sqrt(5)) / 2
    pts = []
    for a in (-1, 1):
        for b in (-phi, phi):
            pts += [(0, a, b), (a, b, 0), (b, 0, a)]
    faces = []
    for i in range(12):
        for j in range(i + 1, 12):
            for k in range(j + 1, 12):
                tri = (i, j, k)
                if all(abs(math.dist(pts[p], pts[q]) - 2) < 1e-9
                       for p, q in ((i, j), (j, k), (i, k))):
                    if dot(cross(sub(pts[j], pts[i]), sub(pts[k], pts[i])), pts[i]) < 0:
                        tri = (i, k, j)
                    faces.append(tuple(p + 1 for p in tri))
    assert len(faces) == 20
    normals = [unit(tuple(sum(pts[p - 1][axis] for p in f) for axis in range(3))) for f in faces]
    extra = [f"vn {number(x)} {number(y)} {number(z)}" for x, y, z in normals]
    write_wavefront("icosahedron", "Icosahedron, faces with a normal each", pts, faces, extra,
                    lambda i, k: f"{i}//{k + 1}")
    return len(pts), len(faces)


def torus():
    """A ring of 16 by 8 vertices, radii 1 and 0.4 about the y axis; quads with texture
    coordinates and normals, as i/t/n."""
    around, tube, big, small = 16, 8, 1.0, 0.4
    pts, normals, uvs = [], [], []
    for i in range(around):
        u = 2 * math.pi * i / around
        for j in range(tube):
            v = 2 * math.pi * j / tube
            r = big + small * math.cos(v)
            pts.append((r * math.cos(u), small * math.sin(v), r * math.sin(u)))
            normals.append((math.cos(v) * math.cos(u), math.sin(v), math.cos(v) * math.sin(u)))
            uvs.append((i / around, j / tube))
    index = lambda i, j: (i % around) * tube + (j % tube) + 1
    faces = [(index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j))
             for i in range(around) for j in range(tube)]
    extra = [f"vt {number(s)} {number(t)}" for s, t in uvs]
    extra += [f"vn {number(x)} {number(y)} {number(z)}" for x, y, z in normals]
    write_wavefront("torus", "Torus, quads with texture coordinates and normals", pts, faces,
                    extra, lambda i, k: f"{i}/{i}/{i}")
    return len(pts), len(faces)


def main():
    EXAMPLES.mkdir(exist_ok=True)
    for name, make in [("icosahedron", icosahedron), ("torus", torus)]:
        points, faces = make()
        print(f"{name}.obj (Wavefront): {points} points, {faces} faces")
    for name, make in [("cube", cube), ("tetrahedron", tetrahedron), ("octahedron", octahedron),
                       ("pyramid", pyramid), ("house", house), ("star", star),
                       ("letter-g", letter_g), ("limits", limits)]:
        points, lines = make()
        write_object(name, points, lines)
        print(f"{name}.obj: {len(points)} points, {len(lines)} lines")


if __name__ == "__main__":
    main()
