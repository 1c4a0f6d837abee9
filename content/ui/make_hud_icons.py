#!/usr/bin/env python3
"""Draws the HUD's own icons under icons/ (64 x 64 RGBA PNG, white unless
the shape has its own colours, so widgets tint them). Run from this folder."""
import math
import struct
import zlib

SIZE = 64


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(inside):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            c = inside((x + 0.5) / SIZE * 2 - 1, (y + 0.5) / SIZE * 2 - 1)
            row += c if c else (0, 0, 0, 0)
        rows.append(row)
    return rows


WHITE = (255, 255, 255, 255)


def soft(r, edge):
    # A one-pixel soft rim so circles look round when scaled down.
    a = max(0.0, min(1.0, (edge - r) * 32))
    return (255, 255, 255, int(255 * a)) if a > 0 else None


def circle(x, y):
    return soft(math.hypot(x, y), 0.96)


def ring(x, y):
    r = math.hypot(x, y)
    return soft(r, 0.96) if r > 0.78 else None


def crosshair(x, y):
    r = math.hypot(x, y)
    if 0.55 < r < 0.7:
        return WHITE
    if (abs(x) < 0.07 and 0.25 < abs(y) < 0.9) or (abs(y) < 0.07 and 0.25 < abs(x) < 0.9):
        return WHITE
    return WHITE if r < 0.1 else None


def heart(x, y):
    y = -y + 0.15
    v = (x * x + y * y - 0.45) ** 3 - x * x * y ** 3 * 1.2
    return WHITE if v < 0 else None


def bolt(x, y):
    pts = [(0.15, -0.9), (-0.5, 0.1), (-0.05, 0.1), (-0.2, 0.9), (0.5, -0.15), (0.05, -0.15)]
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        (xi, yi), (xj, yj) = pts[i], pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return WHITE if inside else None


def apple(x, y):
    if math.hypot(x - 0.2, y + 0.72) < 0.18 and x > 0.05:
        return WHITE  # leaf
    if abs(x) < 0.06 and -0.8 < y < -0.45:
        return WHITE  # stem
    return WHITE if math.hypot(x * 1.05, (y - 0.12) * 1.1) < 0.72 else None


def star(x, y):
    a = math.atan2(y, x) + math.pi / 2
    r = math.hypot(x, y)
    k = (math.cos(5 * a) + 1) / 2
    return WHITE if r < 0.42 + 0.5 * k ** 3 else None


if __name__ == "__main__":
    for name, fn in [("hud_circle", circle), ("hud_ring", ring), ("hud_crosshair", crosshair), ("hud_heart", heart),
                     ("hud_bolt", bolt), ("hud_apple", apple), ("hud_star", star)]:
        png(f"icons/{name}.png", draw(fn))
