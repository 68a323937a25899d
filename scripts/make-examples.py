#!/usr/bin/env python3
"""Writes the sample objects in examples/ as object files (CR LF, one value a line).

Every object keeps the editor's entry rules: whole coordinates in -200..200, lines that
join two entered points by their numbers, at most 999 points. Run it again after
changing an object here; the files it writes are committed.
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


def main():
    EXAMPLES.mkdir(exist_ok=True)
    for name, make in [("cube", cube), ("tetrahedron", tetrahedron), ("octahedron", octahedron),
                       ("pyramid", pyramid), ("house", house), ("star", star),
                       ("letter-g", letter_g), ("limits", limits)]:
        points, lines = make()
        write_object(name, points, lines)
        print(f"{name}.obj: {len(points)} points, {len(lines)} lines")


if __name__ == "__main__":
    main()
