#!/usr/bin/env python3
"""Draws Gralon's button pictures and window icon and writes them as XPM files.

Run from anywhere: python3 resources/tools/button_pictures.py
The XPM files it writes into resources/pictures/ are committed; the program never runs
this script.
"""

import math
import os

GROUND = "#C0C0C0"  # light grey, the button face
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures")


class Picture:
    def __init__(self, width, height, ground=GROUND):
        self.width = width
        self.height = height
        self.pixels = [[ground] * width for _ in range(height)]

    def set(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def get(self, x, y):
        return self.pixels[y][x]

    def fill_where(self, inside, color):
        """Colours every pixel whose centre satisfies inside(cx, cy)."""
        for y in range(self.height):
            for x in range(self.width):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[y][x] = color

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

    def outline(self, body_colors, color):
        """Draws `color` around every pixel of the given colours, on the ground only."""
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if self.pixels[y][x] != GROUND:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.width and 0 <= ny < self.height:
                        if self.pixels[ny][nx] in body_colors:
                            marks.append((x, y))
                            break
        for x, y in marks:
            self.pixels[y][x] = color

    def mirrored(self):
        copy = Picture(self.width, self.height)
        copy.pixels = [list(reversed(row)) for row in self.pixels]
        return copy

    def flipped(self):
        copy = Picture(self.width, self.height)
        copy.pixels = [list(row) for row in reversed(self.pixels)]
        return copy

    def write_xpm(self, name):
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
        ident = name.replace("-", "_")
        lines = [f'"{self.width} {self.height} {len(colors)} {width}",']
        lines += [f'"{codes[c]} c {c}",' for c in colors]
        rows = ['"' + "".join(codes[c] for c in row) + '"' for row in self.pixels]
        lines += [r + "," for r in rows[:-1]] + [rows[-1]]
        text = "/* XPM */\nstatic const char* " + ident + "[] = {\n" + "\n".join(lines) + "\n};\n"
        with open(os.path.join(OUT_DIR, name + ".xpm"), "w", encoding="ascii") as f:
            f.write(text)


# The sixteen colours of the band arrows.
BLACK, NAVY, BLUE, AQUA, WHITE, GREY = "#000000", "#000080", "#0000FF", "#00FFFF", "#FFFFFF", "#808080"


def band_arrow_about_vertical_axis():
    """A band running round the vertical axis; its front part ends in a head pointing right."""
    p = Picture(20, 22)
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


def band_arrow_about_horizontal_axis():
    """A band running round the horizontal axis; its front part ends in a head pointing up."""
    p = Picture(20, 22)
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


def circular_arrow():
    """A ring round a centre dot, open at the top right, its head pointing left (anticlockwise)."""
    p = Picture(29, 27)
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


def triangle(direction):
    """A filled black triangle: two colours only."""
    p = Picture(20, 22)
    up = [(10.0, 5.0), (3.0, 17.0), (17.0, 17.0)]
    cx, cy = 10.0, 11.0
    turns = {"up": 0, "right": 1, "down": 2, "left": 3}[direction]
    points = up
    for _ in range(turns):  # a quarter turn clockwise about the centre
        points = [(cx - (y - cy), cy + (x - cx)) for x, y in points]
    p.polygon(points, BLACK)
    return p


def magnifier(plus):
    """A magnifying glass in true colour, with a plus or a minus on the lens."""
    p = Picture(20, 20)
    cx, cy, r = 8.0, 8.0, 6.2
    # Handle first, so the rim covers its end.
    p.thick_line(12.3, 12.3, 18.2, 18.2, 1.9, "#5A3A1A")
    p.thick_line(12.8, 12.2, 17.6, 17.0, 0.6, "#9C6B3A")
    for y in range(20):
        for x in range(20):
            px, py = x + 0.5, y + 0.5
            d = math.hypot(px - cx, py - cy)
            if d <= r - 1.3:
                # Glass: light in the upper left, a deeper blue to the lower right.
                t = max(0.0, min(1.0, ((px - cx) + (py - cy)) / (2 * r) + 0.5))
                red = int(232 - 90 * t)
                green = int(244 - 70 * t)
                blue = int(255 - 20 * t)
                p.set(x, y, f"#{red:02X}{green:02X}{blue:02X}")
            elif d <= r + 0.3:
                shade = int(96 + 60 * max(0.0, ((cx - px) + (cy - py)) / (2 * r)))
                p.set(x, y, f"#{shade:02X}{shade:02X}{shade + 16:02X}")
    p.thick_line(5.0, 8.0, 11.0, 8.0, 0.9, "#102040")
    if plus:
        p.thick_line(8.0, 5.0, 8.0, 11.0, 0.9, "#102040")
    return p


def window_icon():
    """A green wire-frame cube in perspective on a black ground."""
    p = Picture(32, 32, ground="#000000")
    corners = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    # Turned a little about y and x, seen from z = -4.
    ay, ax = math.radians(30), math.radians(-20)

    def project(point):
        x, y, z = point
        x, z = x * math.cos(ay) - z * math.sin(ay), x * math.sin(ay) + z * math.cos(ay)
        y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
        d = 6.0 + z
        return 15.5 + 48.0 * x / d, 15.5 - 48.0 * y / d

    edges = [(a, b) for a in range(8) for b in range(a + 1, 8)
             if sum(u != v for u, v in zip(corners[a], corners[b])) == 1]
    for a, b in edges:
        (x0, y0), (x1, y1) = project(corners[a]), project(corners[b])
        p.thick_line(x0, y0, x1, y1, 0.7, "#00FF00")
    return p


def main():
    y_left = band_arrow_about_vertical_axis()
    y_left.write_xpm("yrotate-left")
    y_left.mirrored().write_xpm("yrotate-right")
    x_up = band_arrow_about_horizontal_axis()
    x_up.write_xpm("xrotate-up")
    x_up.flipped().write_xpm("xrotate-down")
    z_left = circular_arrow()
    z_left.write_xpm("zrotate-left")
    z_left.mirrored().write_xpm("zrotate-right")
    for direction in ("up", "down", "left", "right"):
        triangle(direction).write_xpm("shift-" + direction)
    magnifier(True).write_xpm("zoom-in")
    magnifier(False).write_xpm("zoom-out")
    window_icon().write_xpm("gralon-icon")


if __name__ == "__main__":
    main()
