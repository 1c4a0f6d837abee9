#!/usr/bin/env python3
"""Writes the ranch's primitive models: pen and aquarium skins, farm skins,
the incubator, the slot sign and the feed box. Run from content/models (python3 ../../scripts/make_ranch_models.py)."""
import json

def box(size, offset, color, rotation=None):
    s = {"shape": "box", "size": size, "offset": offset, "color": color}
    if rotation: s["rotation"] = rotation
    return s

def shape(kind, size, offset, color):
    return {"shape": kind, "size": size, "offset": offset, "color": color}

def wall_ring(post, rail, half, height, color_post, color_rail, gap=2.4):
    """Four sides of posts and rails around a square of half-size `half`,
    with a gate gap in the south side."""
    parts = []
    for name, pos, rot in (("SideNorth", [0, 0, -half], [0, 90, 0]), ("SideEast", [half, 0, 0], [0, 0, 0]),
                           ("SideWest", [-half, 0, 0], [0, 0, 0])):
        shapes = [box([post, height, post], [0, height / 2, z], color_post) for z in (-half, -half / 2, 0, half / 2, half)]
        shapes += [box([rail, 0.14, 2 * half], [0, y, 0], color_rail) for y in (height * 0.45, height * 0.8)]
        parts.append({"name": name, "position": pos, "rotation": rot, "shapes": shapes})
    side = (2 * half - gap) / 2
    for name, x in (("SideSouthL", -half + side / 2), ("SideSouthR", half - side / 2)):
        shapes = [box([post, height, post], [0, height / 2, z], color_post) for z in (-side / 2, side / 2)]
        shapes += [box([rail, 0.14, side], [0, y, 0], color_rail) for y in (height * 0.45, height * 0.8)]
        parts.append({"name": name, "position": [x, 0, half], "rotation": [0, 90, 0], "shapes": shapes})
    return parts

def write(path, palette, parts, shadow=0):
    with open(path, "w") as f:
        json.dump({"palette": palette, "scale": 1, "shadowRadius": shadow, "parts": parts}, f, indent=1)
        f.write("\n")

# A stone pen: grey walls, a gravel floor and a stone trough.
write("ranch/pen_stone.json", {"stone": "#8d8d88", "dark": "#6b6b66", "gravel": "#b9b2a0", "water": "#4f8fc0"},
      [{"name": "Pen", "shapes": [box([7.6, 0.04, 7.6], [0, 0.02, 0], "gravel"),
                                  box([1.8, 0.45, 0.7], [2.6, 0.22, -3.1], "dark"),
                                  box([1.5, 0.05, 0.45], [2.6, 0.46, -3.1], "water")],
        "children": wall_ring(0.4, 0.3, 4.0, 1.3, "dark", "stone")}])

# A glass aquarium: a frame, pale blue water and a sandy bottom.
write("ranch/aquarium_glass.json", {"frame": "#3c5a6e", "water": "#6fc3e8", "sand": "#e4d49b", "weed": "#3f9b5a"},
      [{"name": "Tank", "shapes": [box([7.6, 0.3, 7.6], [0, 0.15, 0], "sand"),
                                   box([7.4, 1.3, 7.4], [0, 0.95, 0], "water"),
                                   shape("cylinder", [0.3, 1.2, 0.3], [-2.5, 0.9, -2.0], "weed"),
                                   shape("cylinder", [0.25, 0.9, 0.25], [2.2, 0.75, 1.5], "weed")],
        "children": [{"name": "Frame", "shapes": [box([0.16, 1.8, 0.16], [x, 0.9, z], "frame")
                                                  for x in (-3.8, 3.8) for z in (-3.8, 3.8)]
                      + [box([7.76, 0.12, 0.16], [0, 1.8, z], "frame") for z in (-3.8, 3.8)]
                      + [box([0.16, 0.12, 7.76], [x, 1.8, 0], "frame") for x in (-3.8, 3.8)]}]}])

# A berry farm: tilled rows with bushes and red berries, a low fence.
rows = []
for i, x in enumerate((-2.0, -0.7, 0.6, 1.9)):
    shapes = [box([0.8, 0.12, 5.0], [0, 0.06, 0], "soil")]
    for z in (-1.8, -0.6, 0.6, 1.8):
        shapes.append(shape("sphere", [0.7, 0.6, 0.7], [0, 0.4, z], "leaf"))
        shapes.append(shape("sphere", [0.16, 0.16, 0.16], [0.25, 0.55, z + 0.15], "berry"))
        shapes.append(shape("sphere", [0.16, 0.16, 0.16], [-0.2, 0.6, z - 0.2], "berry"))
    rows.append({"name": "Row%d" % i, "position": [x, 0, 0], "shapes": shapes})
write("ranch/farm_berries.json", {"soil": "#6b4a2e", "leaf": "#3f8f3a", "berry": "#c8283c", "ground": "#8a6a45",
                                  "wood": "#8a6238"},
      [{"name": "Field", "shapes": [box([6.0, 0.03, 6.4], [0, 0.015, 0], "ground")],
        "children": rows + [{"name": "Fence", "shapes": [box([0.1, 0.6, 0.1], [x, 0.3, z], "wood")
                                                         for x in (-3.0, 3.0) for z in (-3.2, 0, 3.2)]
                             + [box([0.06, 0.08, 6.4], [x, 0.45, 0], "wood") for x in (-3.0, 3.0)]}]}])

# A meat farm: a smokehouse with a drying rack of hams.
write("ranch/farm_meat.json", {"ground": "#7d6a4f", "wall": "#7a4b2c", "roof": "#4a2f1e", "meat": "#b5523b",
                               "bone": "#efe6d2", "smoke": "#9a9a9a"},
      [{"name": "Yard", "shapes": [box([6.0, 0.03, 6.4], [0, 0.015, 0], "ground"),
                                  box([2.4, 1.8, 2.0], [-1.4, 0.9, -1.8], "wall"),
                                  box([2.8, 0.2, 2.4], [-1.4, 1.9, -1.8], "roof"),
                                  box([0.5, 0.9, 0.5], [-0.6, 2.4, -2.2], "roof"),
                                  shape("sphere", [0.6, 0.5, 0.6], [-0.6, 3.1, -2.2], "smoke")],
        "children": [{"name": "Rack", "position": [1.4, 0, 0.6],
                      "shapes": [box([0.1, 1.6, 0.1], [x, 0.8, 0], "roof") for x in (-1.2, 1.2)]
                      + [box([2.5, 0.08, 0.08], [0, 1.55, 0], "roof")]
                      + [shape("capsule", [0.3, 0.6, 0.3], [x, 1.1, 0], "meat") for x in (-0.8, 0, 0.8)]
                      + [shape("cylinder", [0.08, 0.3, 0.08], [x, 1.45, 0], "bone") for x in (-0.8, 0, 0.8)]}]}])

# An egg incubator: a wooden base, a glass dome and a warm lamp.
write("ranch/incubator_basic.json", {"wood": "#8b5e34", "metal": "#9aa4ad", "glass": "#cfe9f5", "lamp": "#ffb347",
                                     "straw": "#e2c873"},
      [{"name": "Incubator", "shapes": [box([1.4, 0.7, 1.4], [0, 0.35, 0], "wood"),
                                        box([1.2, 0.1, 1.2], [0, 0.75, 0], "straw"),
                                        shape("sphere", [1.2, 0.9, 1.2], [0, 0.95, 0], "glass"),
                                        shape("cylinder", [0.08, 0.5, 0.08], [0.5, 1.15, 0.5], "metal"),
                                        shape("sphere", [0.22, 0.22, 0.22], [0.5, 1.45, 0.5], "lamp")]}])

# A slot sign: a post and a board (the slot is for sale).
write("ranch/sign.json", {"wood": "#7a5534", "board": "#d9b26a", "mark": "#b03a2e"},
      [{"name": "Sign", "shapes": [box([0.14, 1.6, 0.14], [0, 0.8, 0], "wood"),
                                   box([1.3, 0.8, 0.08], [0, 1.5, 0.06], "board"),
                                   box([0.8, 0.14, 0.02], [0, 1.55, 0.11], "mark")]}])

# A feed box: a trough on legs with hay in it.
write("ranch/feed_box.json", {"wood": "#6e4a2a", "hay": "#dcc066"},
      [{"name": "FeedBox", "shapes": [box([1.4, 0.4, 0.7], [0, 0.5, 0], "wood"),
                                      box([1.25, 0.1, 0.55], [0, 0.7, 0], "hay")]
        + [box([0.1, 0.35, 0.1], [x, 0.17, z], "wood") for x in (-0.6, 0.6) for z in (-0.25, 0.25)]}])

# The notices over a pen dino or a farm: a red "!" (hungry), a gold coin
# (gold full) and a green arrow (ready to evolve).
write("ranch/notice_hunger.json", {"red": "#e03a3a"},
      [{"name": "Hunger", "shapes": [box([0.14, 0.4, 0.14], [0, 0.3, 0], "red"), box([0.14, 0.14, 0.14], [0, 0, 0], "red")]}])
write("ranch/notice_gold.json", {"gold": "#f2c230"},
      [{"name": "Coin", "shapes": [shape("cylinder", [0.6, 0.1, 0.6], [0, 0, 0], "gold")]}])
write("ranch/notice_evo.json", {"green": "#3fcf5a"},
      [{"name": "Arrow", "shapes": [shape("cone", [0.4, 0.4, 0.4], [0, 0.3, 0], "green"), box([0.14, 0.3, 0.14], [0, 0, 0], "green")]}])
