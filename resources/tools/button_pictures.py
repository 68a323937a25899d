#!/usr/bin/env python3
"""Draws Gralon's button pictures and icons.

Run from anywhere: python3 resources/tools/button_pictures.py
Writes, all committed (the program never runs this script):
- resources/pictures/<name>.xpm, compiled into the program, and <name>@2x.xpm, the same
  picture drawn anew at twice the pixels, which Qt takes on screens of scale factor 2;
- resources/icons/hicolor/<size>x<size>/apps/<icon>.png and .../scalable/apps/<icon>.svg,
  the window icon for desktop menus, installed with the program.

Every picture is a drawing in its own coordinates (one unit = one pixel at 1x), so each
size is drawn from the shapes, never enlarged from another size; the smallest desktop icons
are drawn for their size. Standard library only.
"""

import math
import os
import struct
import zlib

GROUND = "#C0C0C0"  # light grey, the button face
CLEAR = None  # a transparent pixel
HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES_DIR = os.path.join(HERE, "..", "pictures")
ICONS_DIR = os.path.join(HERE, "..", "icons", "hicolor")
ICON_NAME = "de.gralon.gralon"  # the desktop id, which desktops look the icon up by
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def rgb(color):
    return tuple(int(color[i:i + 2], 16) for i in (1, 3, 5))


class Picture:
    """A width x height drawing shown at `scale` pixels a unit.

    A pixel takes a shape's colour when its centre lies inside the shape; with `samples`
    above 1 it takes the share of samples x samples points inside (smooth edges, for
    the large desktop icons).
    """

    def __init__(self, width, height, ground=GROUND, scale=1, samples=1):
        self.scale = scale
        self.samples = samples
        self.ground = ground
        self.width = round(width * scale)
        self.height = round(height * scale)
        self.pixels = [[ground] * self.width for _ in range(self.height)]

    def _copy(self, pixels):
        copy = Picture(0, 0, self.ground, self.scale, self.samples)
        copy.width, copy.height, copy.pixels = self.width, self.height, pixels
        return copy

    def paint(self, color_at):
        """Sets every pixel for which color_at(x, y) of its centre, in units, gives a colour."""
        for y in range(self.height):
            for x in range(self.width):
                color = color_at((x + 0.5) / self.scale, (y + 0.5) / self.scale)
                if color is not None:
                    self.pixels[y][x] = color

    def fill_where(self, inside, color):
        """Colours every pixel whose centre satisfies inside(cx, cy)."""
        n = self.samples
        if n == 1:
            self.paint(lambda x, y: color if inside(x, y) else None)
            return
        step = 1.0 / (n * self.scale)
        for y in range(self.height):
            for x in range(self.width):
                x0, y0 = x / self.scale, y / self.scale
                hits = sum(inside(x0 + (i + 0.5) * step, y0 + (j + 0.5) * step)
                           for j in range(n) for i in range(n))
                if hits:
                    self.pixels[y][x] = self._blend(self.pixels[y][x], color, hits / (n * n))

    @staticmethod
    def _blend(under, over, share):
        if share >= 1.0 or under is CLEAR:
            return over
        a, b = rgb(under), rgb(over)
        return "#" + "".join(f"{round(u + (o - u) * share):02X}" for u, o in zip(a, b))

    def polygon(self, points, color):
        def inside(px, py):
            result = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        self.fill_where(inside, color)

    def disc(self, cx, cy, r, color):
        self.fill_where(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color)

    def thick_line(self, x0, y0, x1, y1, half_width, color):
        def inside(px, py):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= half_width

        self.fill_where(inside, color)

    # Pixel-art shapes: corners name the pixels they join at 1x (column, row).
    def pixel_line(self, a, b, color):
        self.thick_line(a[0] + 0.5, a[1] + 0.5, b[0] + 0.5, b[1] + 0.5, 0.5, color)

    def pixel_lines(self, corners, color):
        for a, b in zip(corners, corners[1:]):
            self.pixel_line(a, b, color)

    def pixel_polygon(self, corners, color):
        self.polygon([(x + 0.5, y + 0.5) for x, y in corners], color)

    def pixel_rect(self, left, top, right, bottom, color):
        self.fill_where(lambda x, y: left <= x < right + 1 and top <= y < bottom + 1, color)

    def outline(self, body_colors, color):
        """Draws `color` around every pixel of the given colours, on the ground only; one
        unit wide, so as many pixels as the scale."""
        body = set(body_colors)
        for _ in range(self.scale):
            marks = []
            for y in range(self.height):
                for x in range(self.width):
                    if self.pixels[y][x] != self.ground:
                        continue
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        nx, ny = x + dx, y + dy
                        if 0 <= nx < self.width and 0 <= ny < self.height:
                            if self.pixels[ny][nx] in body:
                                marks.append((x, y))
                                break
            for x, y in marks:
                self.pixels[y][x] = color
            body.add(color)

    def mirrored(self):
        return self._copy([list(reversed(row)) for row in self.pixels])

    def flipped(self):
        return self._copy([list(row) for row in reversed(self.pixels)])

    def write_xpm(self, name):
        """Writes <name>.xpm at scale 1 and <name>@2x.xpm at scale 2."""
        colors = []
        for row in self.pixels:
            for c in row:
                if c not in colors:
                    colors.append(c)
        alphabet = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&*=-;:>,<"
        width = 1 if len(colors) <= len(alphabet) else 2
        codes = {}
        for i, c in enumerate(colors):
            codes[c] = alphabet[i] if width == 1 else alphabet[i // len(alphabet)] + alphabet[
                i % len(alphabet)]
        suffix = "" if self.scale == 1 else f"@{self.scale}x"
        ident = (name + suffix).replace("-", "_").replace("@", "_")
        lines = [f'"{self.width} {self.height} {len(colors)} {width}",']
        lines += [f'"{codes[c]} c {"None" if c is CLEAR else c}",' for c in colors]
        rows = ['"' + "".join(codes[c] for c in row) + '"' for row in self.pixels]
        lines += [r + "," for r in rows[:-1]] + [rows[-1]]
        text = "/* XPM */\nstatic const char* " + ident + "[] = {\n" + "\n".join(lines) + "\n};\n"
        with open(os.path.join(PICTURES_DIR, name + suffix + ".xpm"), "w", encoding="ascii") as f:
            f.write(text)

    def write_png(self, path):
        """Writes the picture as an 8-bit RGBA PNG."""
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)  # no filter
            for c in row:
                raw += bytes((0, 0, 0, 0)) if c is CLEAR else bytes(rgb(c) + (255,))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


# The sixteen colours of the band arrows.
BLACK, NAVY, BLUE, AQUA, WHITE, GREY = "#000000", "#000080", "#0000FF", "#00FFFF", "#FFFFFF", "#808080"
YELLOW, OLIVE, SILVER, GREEN = "#FFFF00", "#808000", "#C0C0C0", "#00FF00"


def band_arrow_about_vertical_axis(scale):
    """A band running round the vertical axis; its front part ends in a head pointing right."""
    p = Picture(20, 22, scale=scale)
    cx, cy, rx, ry = 9.5, 11.0, 8.0, 5.0

    def radius(x, y):
        return math.hypot((x - cx) / rx, (y - cy) / ry)

    back = lambda x, y: 0.62 <= radius(x, y) <= 1.0 and y < cy
    front = lambda x, y: 0.62 <= radius(x, y) <= 1.0 and y >= cy and x < cx + 3.5
    p.fill_where(back, NAVY)
    p.fill_where(front, BLUE)
    # The head sits where the front of the band would continue to the right and up.
    p.polygon([(12.5, 11.0), (13.0, 21.0), (19.5, 14.5)], BLUE)
    p.fill_where(lambda x, y: front(x, y) and radius(x, y) > 0.86, AQUA)
    p.outline({NAVY, BLUE, AQUA}, BLACK)
    return p


def band_arrow_about_horizontal_axis(scale):
    """A band running round the horizontal axis; its front part ends in a head pointing up."""
    p = Picture(20, 22, scale=scale)
    cx, cy, rx, ry = 10.0, 11.5, 5.0, 8.5

    def radius(x, y):
        return math.hypot((x - cx) / rx, (y - cy) / ry)

    back = lambda x, y: 0.62 <= radius(x, y) <= 1.0 and x < cx
    front = lambda x, y: 0.62 <= radius(x, y) <= 1.0 and x >= cx and y > cy - 3.5
    p.fill_where(back, NAVY)
    p.fill_where(front, BLUE)
    p.polygon([(10.0, 8.5), (19.5, 8.0), (13.5, 1.0)], BLUE)
    p.fill_where(lambda x, y: front(x, y) and radius(x, y) > 0.86, AQUA)
    p.outline({NAVY, BLUE, AQUA}, BLACK)
    return p


def circular_arrow(scale):
    """A ring round a centre dot, open at the top right, its head pointing left (anticlockwise)."""
    p = Picture(29, 27, scale=scale)
    cx, cy = 14.5, 13.5

    def ring(x, y):
        r = math.hypot(x - cx, y - cy)
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360  # 0 = right, 90 = up
        return 7.0 <= r <= 10.5 and not (20 <= angle <= 95)

    p.fill_where(ring, BLUE)
    p.polygon([(15.0, 0.5), (15.0, 10.0), (9.0, 5.2)], BLUE)
    p.fill_where(lambda x, y: ring(x, y) and math.hypot(x - cx, y - cy) > 9.2, AQUA)
    p.disc(cx, cy, 2.6, NAVY)
    p.outline({BLUE, AQUA, NAVY}, BLACK)
    return p


def triangle(direction, scale):
    """A filled black triangle: two colours only."""
    p = Picture(20, 22, scale=scale)
    up = [(10.0, 5.0), (3.0, 17.0), (17.0, 17.0)]
    cx, cy = 10.0, 11.0
    turns = {"up": 0, "right": 1, "down": 2, "left": 3}[direction]
    points = up
    for _ in range(turns):  # a quarter turn clockwise about the centre
        points = [(cx - (y - cy), cy + (x - cx)) for x, y in points]
    p.polygon(points, BLACK)
    return p


def magnifier(plus, scale):
    """A magnifying glass in true colour, with a plus or a minus on the lens."""
    p = Picture(20, 20, scale=scale)
    cx, cy, r = 8.0, 8.0, 6.2
    # Handle first, so the rim covers its end.
    p.thick_line(12.3, 12.3, 18.2, 18.2, 1.9, "#5A3A1A")
    p.thick_line(12.8, 12.2, 17.6, 17.0, 0.6, "#9C6B3A")

    def glass_and_rim(px, py):
        d = math.hypot(px - cx, py - cy)
        if d <= r - 1.3:
            # Glass: light in the upper left, a deeper blue to the lower right.
            t = max(0.0, min(1.0, ((px - cx) + (py - cy)) / (2 * r) + 0.5))
            return f"#{int(232 - 90 * t):02X}{int(244 - 70 * t):02X}{int(255 - 20 * t):02X}"
        if d <= r + 0.3:
            shade = int(96 + 60 * max(0.0, ((cx - px) + (cy - py)) / (2 * r)))
            return f"#{shade:02X}{shade:02X}{shade + 16:02X}"
        return None

    p.paint(glass_and_rim)
    p.thick_line(5.0, 8.0, 11.0, 8.0, 0.9, "#102040")
    if plus:
        p.thick_line(8.0, 5.0, 8.0, 11.0, 0.9, "#102040")
    return p


def cube_edges():
    """The window icon's cube: its twelve edges, projected into the 32 x 32 icon."""
    corners = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    # Turned a little about y and x, seen from z = -4.
    ay, ax = math.radians(30), math.radians(-20)

    def project(point):
        x, y, z = point
        x, z = x * math.cos(ay) - z * math.sin(ay), x * math.sin(ay) + z * math.cos(ay)
        y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
        d = 6.0 + z
        return 15.5 + 48.0 * x / d, 15.5 - 48.0 * y / d

    return [(project(corners[a]), project(corners[b])) for a in range(8) for b in range(a + 1, 8)
            if sum(u != v for u, v in zip(corners[a], corners[b])) == 1]


ICON_SIZE = 32
ICON_GROUND = BLACK
ICON_LINE_HALF_WIDTH = 0.7


def window_icon(scale, samples=1, least_half_width=0.0):
    """A green wire-frame cube in perspective on a black ground. Small sizes keep lines of at
    least least_half_width pixels either side, so that they do not fade away."""
    p = Picture(ICON_SIZE, ICON_SIZE, ground=ICON_GROUND, scale=scale, samples=samples)
    half_width = max(ICON_LINE_HALF_WIDTH, least_half_width / scale)
    for (x0, y0), (x1, y1) in cube_edges():
        p.thick_line(x0, y0, x1, y1, half_width, GREEN)
    return p


# The small desktop icons, drawn pixel by pixel: the perspective cube of the larger sizes
# shrinks into a blob there. Per size: the front face's left and top pixel, its side, and how
# far the back face lies up and to the right.
SMALL_ICON_CUBES = {16: (2, 6, 8, 4), 22: (2, 8, 12, 6), 24: (2, 9, 13, 7)}
HIDDEN_GREEN = "#008000"


def small_window_icon(size):
    """The window icon's cube at a small size: single-pixel edges on the pixel grid, its back
    face up and to the right, the three edges out of its hidden corner darker."""
    left, top, side, offset = SMALL_ICON_CUBES[size]
    p = Picture(size, size, ground=ICON_GROUND)
    fl, ft, fr, fb = left, top, left + side, top + side
    bl, bt, br, bb = fl + offset, ft - offset, fr + offset, fb - offset
    for end in ((br, bb), (bl, bt), (fl, fb)):
        p.pixel_line((bl, bb), end, HIDDEN_GREEN)
    # The edges in sight are drawn last, so they cross over the hidden ones.
    p.pixel_lines([(fl, ft), (fr, ft), (fr, fb), (fl, fb), (fl, ft)], GREEN)
    p.pixel_lines([(bl, bt), (br, bt), (br, bb)], GREEN)
    for front, back in (((fl, ft), (bl, bt)), ((fr, ft), (br, bt)), ((fr, fb), (br, bb))):
        p.pixel_line(front, back, GREEN)
    return p


def window_icon_svg():
    """The window icon as a vector drawing: the same cube, strokes as wide as the lines."""
    lines = [f'    <line x1="{x0:.3f}" y1="{y0:.3f}" x2="{x1:.3f}" y2="{y1:.3f}"/>'
             for (x0, y0), (x1, y1) in cube_edges()]
    return "\n".join([
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_SIZE}" height="{ICON_SIZE}"'
        f' viewBox="0 0 {ICON_SIZE} {ICON_SIZE}">',
        f'  <rect width="{ICON_SIZE}" height="{ICON_SIZE}" fill="{ICON_GROUND}"/>',
        f'  <g stroke="{GREEN}" stroke-width="{2 * ICON_LINE_HALF_WIDTH}" stroke-linecap="round"'
        ' fill="none">',
        *lines,
        "  </g>",
        "</svg>",
    ]) + "\n"


def editor_icon(scale):
    """The editor's window icon: a green cube of single lines on a black square."""
    p = Picture(32, 32, ground=CLEAR, scale=scale)
    p.pixel_rect(1, 1, 30, 30, BLACK)
    p.pixel_lines([(11, 5), (26, 5), (26, 20), (11, 20), (11, 5)], GREEN)  # back face
    p.pixel_lines([(5, 11), (20, 11), (20, 26), (5, 26), (5, 11)], GREEN)  # front face
    for dx, dy in ((11, 5), (26, 5), (26, 20), (11, 20)):
        p.pixel_line((dx, dy), (dx - 6, dy + 6), GREEN)
    return p


def new_page(scale):
    """A blank white page with its top right corner folded."""
    p = Picture(16, 16, ground=CLEAR, scale=scale)
    page = [(2, 1), (10, 1), (14, 5), (14, 14), (2, 14)]
    p.pixel_polygon(page, WHITE)
    p.pixel_lines(page + [page[0]], BLACK)
    p.pixel_lines([(10, 1), (10, 5), (14, 5)], BLACK)
    return p


def open_folder(scale):
    """A yellow folder with its front flap open, under an arrow bending to the right."""
    p = Picture(16, 16, ground=CLEAR, scale=scale)
    back = [(0, 13), (0, 6), (1, 5), (3, 5), (4, 6), (10, 6), (10, 8), (5, 8)]
    flap = [(5, 8), (15, 8), (10, 13), (0, 13)]
    p.pixel_polygon(back, YELLOW)
    p.pixel_polygon(flap, OLIVE)
    p.pixel_lines(back[:-1], BLACK)
    p.pixel_lines(flap + [flap[0]], BLACK)
    p.pixel_lines([(9, 3), (10, 2), (12, 2), (13, 3)], BLACK)
    head = [(15, 3), (15, 5), (13, 5)]
    p.pixel_polygon(head, BLACK)
    p.pixel_lines(head + [head[0]], BLACK)
    return p


def floppy_disk(scale):
    """An olive floppy disk with a grey label and a grey shutter."""
    p = Picture(16, 16, ground=CLEAR, scale=scale)
    body = [(1, 1), (14, 1), (14, 13), (2, 13), (1, 12)]
    p.pixel_polygon(body, OLIVE)
    p.pixel_rect(4, 2, 11, 5, SILVER)  # label
    p.pixel_rect(6, 9, 9, 12, SILVER)  # shutter
    p.pixel_rect(7, 10, 8, 11, BLACK)  # its window
    p.pixel_lines(body + [body[0]], BLACK)
    p.pixel_line((3, 1), (3, 5), BLACK)
    p.pixel_line((12, 1), (12, 5), BLACK)
    p.pixel_line((4, 6), (11, 6), BLACK)
    p.pixel_lines([(5, 12), (5, 8), (10, 8), (10, 12)], BLACK)
    return p


def turn_back_arrow(scale):
    """An arrow that bends back to the left: undo; mirrored, redo."""
    p = Picture(16, 16, ground=CLEAR, scale=scale)
    bend = [(13.0, 13.0), (13.0, 9.0), (12.0, 7.0), (10.0, 6.0), (6.0, 6.0)]
    for (x0, y0), (x1, y1) in zip(bend, bend[1:]):
        p.thick_line(x0, y0, x1, y1, 1.0, NAVY)
    p.polygon([(1.5, 6.0), (6.5, 1.5), (6.5, 10.5)], NAVY)
    return p


def write_button_pictures(scale):
    y_left = band_arrow_about_vertical_axis(scale)
    y_left.write_xpm("yrotate-left")
    y_left.mirrored().write_xpm("yrotate-right")
    x_up = band_arrow_about_horizontal_axis(scale)
    x_up.write_xpm("xrotate-up")
    x_up.flipped().write_xpm("xrotate-down")
    z_left = circular_arrow(scale)
    z_left.write_xpm("zrotate-left")
    z_left.mirrored().write_xpm("zrotate-right")
    for direction in ("up", "down", "left", "right"):
        triangle(direction, scale).write_xpm("shift-" + direction)
    magnifier(True, scale).write_xpm("zoom-in")
    magnifier(False, scale).write_xpm("zoom-out")
    window_icon(scale).write_xpm("gralon-icon")
    editor_icon(scale).write_xpm("editor-icon")
    new_page(scale).write_xpm("editor-new")
    open_folder(scale).write_xpm("editor-open")
    floppy_disk(scale).write_xpm("editor-save")
    undo = turn_back_arrow(scale)
    undo.write_xpm("editor-undo")
    undo.mirrored().write_xpm("editor-redo")


def write_desktop_icons():
    for size in ICON_SIZES:
        scale = size / ICON_SIZE
        if size in SMALL_ICON_CUBES:
            icon = small_window_icon(size)
        else:
            # Smooth edges once the lines are several pixels wide; below that, crisp pixels.
            icon = window_icon(scale, samples=4 if size > 64 else 1, least_half_width=0.6)
        icon.write_png(os.path.join(ICONS_DIR, f"{size}x{size}", "apps", ICON_NAME + ".png"))
    scalable = os.path.join(ICONS_DIR, "scalable", "apps")
    os.makedirs(scalable, exist_ok=True)
    with open(os.path.join(scalable, ICON_NAME + ".svg"), "w", encoding="ascii") as f:
        f.write(window_icon_svg())


def main():
    for scale in (1, 2):
        write_button_pictures(scale)
    write_desktop_icons()


if __name__ == "__main__":
    main()
