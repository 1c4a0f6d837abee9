#!/usr/bin/env python3
"""Draws the gacha's egg (64 x 64 RGBA PNG) under icons/. Run from this folder."""
from make_icons import draw, png


def egg(x, y):
    # Narrower at the top, with a few spots.
    w = 0.62 if y < 0 else 0.72
    if (x / w) ** 2 + (y / 0.92) ** 2 > 1:
        return None
    for sx, sy, r in ((-0.25, -0.35, 0.13), (0.22, 0.05, 0.16), (-0.15, 0.45, 0.11)):
        if (x - sx) ** 2 + (y - sy) ** 2 < r * r:
            return (92, 160, 76, 255)
    return (250, 236, 200, 255)


if __name__ == "__main__":
    png("icons/gacha_egg.png", draw(egg))
