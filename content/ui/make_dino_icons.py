#!/usr/bin/env python3
"""Draws the species icons and rarity marks of the dino cards and the dex under icons/ (64 x 64 RGBA PNG).
Run from this folder. Each species is a side-on silhouette in its own colour."""
import math

from make_icons import png, draw


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def dino(color, neck=0.0, horns=False, plates=False, wings=False, fins=False, big_head=False):
    dark = tuple(max(0, int(c * 0.6)) for c in color)
    def inside(x, y):
        # body, tail, legs, neck and head, then the species' extras
        if wings and abs(y + 0.05 - 0.35 * abs(x)) < 0.12 and abs(x) < 0.85:
            return dark + (255,)
        head_y = -0.25 - neck
        head_r = 0.26 if big_head else 0.18
        if ellipse(x, y, 0.45, head_y, head_r * 1.3, head_r):
            if ellipse(x, y, 0.52, head_y - head_r * 0.3, 0.05, 0.05):
                return (255, 255, 255, 255)
            return color + (255,)
        if neck > 0 and abs(x - 0.3) < 0.1 and head_y < y < 0.1:
            return color + (255,)
        if ellipse(x, y, 0.0, 0.15, 0.48, 0.3):
            return color + (255,)
        if -0.95 < x < -0.3 and abs(y - (0.15 - 0.25 * (x + 0.3))) < 0.1 * (1 + (x + 0.3)):
            return color + (255,)
        if (abs(x + 0.2) < 0.08 or abs(x - 0.2) < 0.08) and 0.3 < y < 0.75:
            return dark + (255,)
        if plates and -0.45 < x < 0.35 and y < -0.1 and (int((x + 1) * 8) % 2 == 0) and y > -0.35:
            return dark + (255,)
        if horns and abs(y - head_y + head_r) < 0.05 and 0.4 < x < 0.75:
            return (240, 235, 215, 255)
        if fins and abs(x) < 0.12 and -0.35 < y < -0.1:
            return dark + (255,)
        return None
    return inside


SPECIES = {
    "raptor": dino((200, 120, 60)),
    "raptor_alpha": dino((150, 60, 50), big_head=True),
    "trike": dino((90, 150, 90), horns=True),
    "trike_king": dino((60, 110, 160), horns=True, big_head=True),
    "stego": dino((170, 150, 80), plates=True),
    "brachio": dino((120, 140, 170), neck=0.35),
    "ptero": dino((180, 110, 150), wings=True),
    "plesio": dino((70, 140, 160), neck=0.25, fins=True),
    "trex": dino((120, 90, 60), big_head=True),
}

def gem(color):
    light = tuple(min(255, int(c * 1.35)) for c in color)
    def inside(x, y):
        if abs(x) + abs(y) * 0.8 > 0.85:
            return None
        return (light if x < 0 and y < 0 else color) + (255,)
    return inside


# The rarity marks, COMMON to SPECIAL.
RARITIES = {"common": (150, 150, 150), "uncommon": (70, 170, 80), "rare": (60, 120, 210),
            "epic": (150, 70, 190), "special": (230, 150, 30)}

if __name__ == "__main__":
    for name, shape in SPECIES.items():
        png("icons/%s.png" % name, draw(shape))
    for name, color in RARITIES.items():
        png("icons/rarity_%s.png" % name, draw(gem(color)))
