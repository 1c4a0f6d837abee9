#!/usr/bin/env python3
"""Draws the small UI icons under icons/ (64 x 64 RGBA PNG). Run from this folder."""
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


def coin(x, y):
    r = math.hypot(x, y)
    if r > 0.9:
        return None
    return (160, 110, 20, 255) if r > 0.75 else (240, 190, 40, 255)


def diamond(x, y):
    d = abs(x) + abs(y) * 1.2
    if d > 0.9:
        return None
    return (40, 200, 230, 255) if x < 0 else (120, 230, 250, 255)


def check(x, y):
    # two thick strokes: down-right then up-right
    def near(ax, ay, bx, by):
        t = max(0, min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) < 0.14
    return (60, 200, 80, 255) if near(-0.7, 0.0, -0.2, 0.5) or near(-0.2, 0.5, 0.7, -0.6) else None


def lock(x, y):
    if -0.6 <= x <= 0.6 and -0.05 <= y <= 0.8:
        return (90, 90, 100, 255)
    r = math.hypot(x, y + 0.05)
    if y < -0.05 and 0.3 <= r <= 0.48:
        return (150, 150, 160, 255)
    return None


def slot(x, y):
    edge = max(abs(x), abs(y))
    if edge > 0.95:
        return None
    return (200, 170, 120, 255) if edge > 0.85 else (60, 45, 30, 200)


for name, fn in {"coin": coin, "diamond": diamond, "check": check, "lock": lock, "slot": slot}.items():
    png(f"icons/{name}.png", draw(fn))
