#!/usr/bin/env python3
"""Draws the icon of every item the bag holds and of the shop's egg rolls under
icons/ (64 x 64 RGBA PNG), each a small picture of the thing in its own
colours so no two look alike. Run from this folder.

Shapes are sampled 4 x 4 times a pixel, so their edges stay smooth when the
slots scale them down."""
import math

from make_icons import SIZE, png

SUB = 4


def smooth(inside):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = (px + (sx + 0.5) / SUB) / SIZE * 2 - 1
                    y = (py + (sy + 0.5) / SUB) / SIZE * 2 - 1
                    c = inside(x, y)
                    if c:
                        r += c[0] * c[3]
                        g += c[1] * c[3]
                        b += c[2] * c[3]
                        a += c[3]
            n = SUB * SUB
            if a > 0:
                row += (round(r / a), round(g / a), round(b / a), round(a / n))
            else:
                row += (0, 0, 0, 0)
        rows.append(row)
    return rows


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        (xi, yi), (xj, yj) = pts[i], pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def shade(color, k):
    return tuple(max(0, min(255, int(c * k))) for c in color[:3]) + (color[3] if len(color) > 3 else 255,)


def egg_shape(x, y):
    # Narrower at the top; 1 inside the rim, a bit more towards it.
    w = 0.6 if y < 0 else 0.7
    return (x / w) ** 2 + (y / 0.9) ** 2


def meat(x, y):
    # A drumstick: the bone sticks out to the upper right.
    if segment(x, y, 0.15, -0.15, 0.62, -0.62) < 0.1:
        return (245, 240, 225, 255)
    for kx, ky in ((0.6, -0.78), (0.78, -0.6)):
        if math.hypot(x - kx, y - ky) < 0.14:
            return (245, 240, 225, 255)
    if ellipse(x, y, -0.15, 0.18, 0.62, 0.52):
        if ellipse(x, y, -0.3, 0.02, 0.25, 0.16):
            return (222, 118, 92, 255)  # shine
        return (176, 70, 46, 255) if ellipse(x, y, -0.15, 0.18, 0.54, 0.44) else (120, 44, 28, 255)
    return None


def fish(x, y):
    if math.hypot(x - 0.35, y + 0.08) < 0.08:
        return (20, 30, 40, 255)  # eye
    if ellipse(x, y, 0.05, 0.0, 0.62, 0.36):
        if 0.15 < x < 0.22 and abs(y) < 0.26:
            return (40, 100, 160, 255)  # gill
        return (120, 190, 235, 255) if y > 0.08 else (70, 140, 210, 255)
    if polygon(x, y, [(-0.5, 0.0), (-0.92, -0.4), (-0.82, 0.0), (-0.92, 0.4)]):
        return (50, 110, 180, 255)
    if polygon(x, y, [(-0.1, -0.3), (0.15, -0.55), (0.25, -0.3)]):
        return (50, 110, 180, 255)
    return None


def berries(x, y):
    if polygon(x, y, [(0.0, -0.55), (0.5, -0.9), (0.6, -0.6), (0.15, -0.45)]):
        return (70, 150, 60, 255)  # leaf
    if segment(x, y, 0.0, -0.55, -0.1, -0.2) < 0.04:
        return (90, 70, 40, 255)
    for cx, cy in ((-0.32, 0.1), (0.3, 0.12), (0.0, 0.5), (-0.05, -0.12)):
        if math.hypot(x - cx, y - cy) < 0.3:
            if math.hypot(x - cx + 0.1, y - cy + 0.1) < 0.08:
                return (240, 170, 200, 255)  # shine
            return (170, 30, 80, 255)
    return None


def hay(x, y):
    # A bundle of straw tied in the middle, flaring at both ends.
    w = 0.32 + 0.38 * abs(y) ** 1.5
    if abs(y) < 0.85 and abs(x) < w:
        if abs(y) < 0.1:
            return (150, 90, 40, 255)  # band
        stripe = int((x / w + 1) * 5) % 2
        return (236, 200, 90, 255) if stripe else (205, 165, 60, 255)
    return None


def rock(base, fleck):
    def inside(x, y):
        pts = [(-0.8, 0.5), (-0.6, -0.2), (-0.2, -0.6), (0.35, -0.55), (0.8, -0.1), (0.75, 0.5), (0.2, 0.72),
               (-0.45, 0.7)]
        if not polygon(x, y, pts):
            return None
        if fleck:
            for cx, cy in ((-0.3, 0.1), (0.25, -0.15), (0.4, 0.35), (-0.1, 0.45), (0.0, -0.35)):
                if math.hypot(x - cx, y - cy) < 0.09:
                    return fleck
        if x + y < -0.55:
            return shade(base, 1.3)  # lit edge
        return base if x - y < 0.6 else shade(base, 0.75)
    return inside


def egg(shell, spots=None, band=None, mark=None):
    def inside(x, y):
        e = egg_shape(x, y)
        if e > 1:
            return None
        if mark and mark(x, y):
            return mark(x, y)
        if band and abs(y - 0.05 - 0.12 * math.sin(x * 14)) < 0.09:
            return band
        if spots:
            for sx, sy, r in spots[1]:
                if math.hypot(x - sx, y - sy) < r:
                    return spots[0]
        if ellipse(x, y, -0.22, -0.4, 0.12, 0.2):
            return shade(shell, 1.15)  # shine
        return shell if e < 0.8 else shade(shell, 0.82)
    return inside


def footprint(x, y):
    # A three-toed dino footprint on the egg.
    if ellipse(x, y, 0.0, 0.28, 0.18, 0.16):
        return (60, 110, 40, 255)
    for ang in (-0.55, 0.0, 0.55):
        tx, ty = math.sin(ang) * 0.38, 0.22 - math.cos(ang) * 0.38
        if segment(x, y, 0.0, 0.22, tx, ty) < 0.07:
            return (60, 110, 40, 255)
    return None


def poop(x, y):
    # Three stacked rolls, widest at the bottom, with a tip.
    for cy, rx, ry in ((0.5, 0.75, 0.24), (0.15, 0.55, 0.22), (-0.17, 0.36, 0.18)):
        if ellipse(x, y, 0.0, cy, rx, ry):
            return (125, 80, 45, 255) if y < cy - ry * 0.2 else (95, 58, 30, 255)
    if polygon(x, y, [(-0.15, -0.25), (0.12, -0.62), (0.18, -0.25)]):
        return (125, 80, 45, 255)
    return None


def letter(x, y):
    if math.hypot(x, y - 0.08) < 0.16:
        return (190, 40, 40, 255)  # wax seal
    if abs(x) < 0.82 and abs(y) < 0.55:
        # the flap's edges
        if y < 0.1 and abs(y - (-0.55 + 0.65 * (1 - abs(x) / 0.82))) < 0.05:
            return (170, 150, 120, 255)
        if abs(x) > 0.76 or abs(y) > 0.49:
            return (170, 150, 120, 255)
        return (245, 235, 210, 255)
    return None


def feather(x, y):
    # A curved quill from lower left to upper right, vanes on both sides.
    x, y = x * 0.85, y * 0.85
    u = (x + y) / math.sqrt(2) * -1  # along the quill, -1 at the tip end
    v = (x - y) / math.sqrt(2)
    bend = 0.12 * (1 - u * u)
    d = v - bend
    if -0.95 < u < 0.95 and abs(d) < 0.035:
        return (150, 110, 30, 255)  # shaft
    width = 0.42 * math.sqrt(max(0.0, 1 - ((u + 0.12) / 0.8) ** 2))
    if -0.92 < u < 0.68 and abs(d) < width:
        # two notches where the vane splits, as feathers do
        if abs(d) > width * 0.55 and (abs(u - 0.2) < 0.03 or abs(u + 0.35) < 0.03):
            return None
        return (245, 200, 60, 255) if d > 0 else (220, 165, 30, 255)
    return None


ICONS = {
    "item_meat": meat,
    "item_fish": fish,
    "item_berries": berries,
    "item_hay": hay,
    "item_stone": rock((150, 150, 150, 255), None),
    "item_stone_iron": rock((95, 100, 110, 255), (205, 110, 55, 255)),
    "item_egg_common": egg((238, 222, 190, 255), spots=((170, 130, 90, 255),
                                                        ((-0.2, -0.2, 0.06), (0.25, 0.1, 0.07), (-0.1, 0.45, 0.05),
                                                         (0.3, -0.4, 0.05), (-0.35, 0.2, 0.05)))),
    "item_egg_rare": egg((120, 90, 200, 255), band=(250, 205, 70, 255)),
    "item_dino_poop": poop,
    "item_quest_letter": letter,
    "item_golden_feather": feather,
    "gacha_dino_egg": egg((240, 150, 60, 255), mark=footprint),
}


if __name__ == "__main__":
    for name, fn in ICONS.items():
        png(f"icons/{name}.png", smooth(fn))
