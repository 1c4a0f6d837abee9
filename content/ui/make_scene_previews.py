#!/usr/bin/env python3
"""Draws the travel cards' pictures of the places under previews/ (240 x 150
RGBA PNG): the ranch, the forest and the lake, each a small landscape in
the game's own colours. Run from this folder."""
import math
import os
import struct
import zlib

W, H = 240, 150
SKY_TOP, SKY_LOW = (150, 196, 236), (206, 228, 246)
GRASS, GRASS_FAR = (112, 178, 76), (136, 196, 96)


def png(path, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def landscape(horizon):
    """Sky above the horizon (a fraction of the height), grass below."""
    img = [[(0, 0, 0)] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            if y < horizon * H:
                img[y][x] = mix(SKY_TOP, SKY_LOW, y / (horizon * H))
            else:
                img[y][x] = mix(GRASS_FAR, GRASS, (y - horizon * H) / ((1 - horizon) * H))
    return img


def fill(img, inside, colour):
    for y in range(H):
        for x in range(W):
            if inside(x + 0.5, y + 0.5):
                img[y][x] = colour


def pine(img, cx, base, size):
    fill(img, lambda x, y: abs(x - cx) < size * 0.08 and base - size * 0.3 < y < base, (110, 74, 44))
    for i, tone in enumerate([(44, 120, 56), (56, 140, 64), (70, 158, 74)]):
        top = base - size * (1.0 - i * 0.22)
        low = base - size * (0.25 + (2 - i) * 0.12)
        fill(img, lambda x, y, top=top, low=low: top < y < low and abs(x - cx) < (y - top) * 0.55, tone)


def fence(img, y0, y1, colour=(122, 85, 52)):
    fill(img, lambda x, y: y0 < y < y0 + 4 or y0 + 12 < y < y0 + 16, colour)
    fill(img, lambda x, y: (int(x) % 28) < 5 and y0 - 4 < y < y1, colour)


def ranch():
    img = landscape(0.52)
    # The farm house: cream walls, red roof.
    fill(img, lambda x, y: 120 < x < 196 and 50 < y < 92, (236, 226, 200))
    fill(img, lambda x, y: y < 52 and abs(x - 158) < (y - 20) * 1.3 and y > 20, (184, 64, 48))
    fill(img, lambda x, y: 150 < x < 166 and 70 < y < 92, (110, 74, 44))
    fence(img, 96, 116)
    pine(img, 48, 90, 60)
    return img


def forest():
    img = landscape(0.5)
    for cx, base, size in [(20, 88, 56), (70, 80, 44), (118, 86, 60), (168, 78, 40), (212, 92, 64), (96, 120, 70)]:
        pine(img, cx, base, size)
    fill(img, lambda x, y: math.hypot((x - 180) / 22, (y - 128) / 9) < 1, (128, 128, 132))  # a rock
    return img


def lake():
    img = landscape(0.46)
    water, shine = (74, 150, 214), (140, 196, 236)
    fill(img, lambda x, y: math.hypot((x - 120) / 110, (y - 104) / 34) < 1, water)
    fill(img, lambda x, y: math.hypot((x - 96) / 40, (y - 96) / 5) < 1, shine)
    pine(img, 24, 78, 44)
    pine(img, 214, 76, 40)
    return img


def main():
    os.makedirs("previews", exist_ok=True)
    for name, draw in [("parvo", ranch), ("hutan", forest), ("danau", lake)]:
        img = draw()
        png(os.path.join("previews", name + ".png"), [[c for p in row for c in (*p, 255)] for row in img])


if __name__ == "__main__":
    main()
