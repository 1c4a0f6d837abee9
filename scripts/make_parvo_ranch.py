#!/usr/bin/env python3
"""Puts the ranch into the home scene (content/scenes/parvo.json): four pen
slots (three land pens, one aquarium), two farm slots, the incubator spot
and the slot maps. Objects it made before are replaced; everything else in
the scene is kept. Run from the repository root."""
import json

SCENE = "content/scenes/parvo.json"
MARK = "ranch:"  # name prefix of the objects this script owns

PENS = [  # id, slot, name, position, skins the pen can wear, sign title, number on the sign
    ("k1", "shop_pen_1", "Kandang 1", [-15, 0, -6], ["shelter_wood", "shelter_stone"], "Ranch/sign_pen", 1),
    ("k2", "shop_pen_2", "Kandang 2", [-5, 0, -6], ["shelter_wood", "shelter_stone"], "Ranch/sign_pen", 2),
    ("k3", "shop_pen_3", "Kandang 3", [5, 0, -6], ["shelter_wood", "shelter_stone"], "Ranch/sign_pen", 3),
    ("aq", "shop_aquarium_1", "Aquarium 1", [15, 0, -6], ["aquarium_glass"], "Ranch/sign_aquarium", 1),
]
SKIN_MODELS = {"shelter_wood": "skins/pen_wood", "shelter_stone": "skins/pen_stone",
               "aquarium_glass": "skins/aquarium_glass", "farm_berries": "skins/farm_berries",
               "farm_meat": "skins/farm_meat", "incubator_basic": "skins/incubator_basic"}
FARMS = [("f1", "shop_farm_1", "Farm 1", [-11, 0, 8], 1), ("f2", "shop_farm_2", "Farm 2", [-3, 0, 8], 2)]

# The pen's front fence: a solid rail as high as the model's, and the pen's
# own target, a trigger over the whole front from the ground to above a
# player's eyes and deeper than the rails, so looking straight at the pen
# from the path in front of it finds it. Being a trigger, it stops neither
# the player nor a stone shot over the fence.
PEN_FENCE = {"center": [0, 0.6, 4.0], "size": [8, 1.2, 0.3]}
PEN_TARGET = {"center": [0, 1.2, 4.0], "size": [8, 2.4, 0.6], "isTrigger": True}


def sign_board(sid, slot, title, number=0):
    """The words on a sign: a world-space canvas over the board's face (the
    board is 1.3 m by 0.8 m, its face 0.12 m in front of the post); a slot's
    sign adds its price under the name."""
    b = lambda s: sid + "_" + s
    stretch = lambda lo, hi: {"type": "RectTransform", "anchorMin": lo, "anchorMax": hi, "sizeDelta": [-16, 0],
                              "anchoredPosition": [0, 0]}
    label = lambda size, bold: {"type": "Label", "text": "", "fontSize": size, "alignment": "MiddleCenter",
                                "raycastTarget": False, "color": "#4a2e12", "bold": bold, "richText": False}
    component = {"type": "UISlotSign", "title": title, "number": number, "board": ref(b("board")),
                 "textTitle": ref(b("title"))}
    words = [{"id": b("title"), "name": "Title", "components": [stretch([0, 0], [1, 1]), label(40, True)]}]
    if slot:
        component.update({"slot": slot, "freeText": "Ranch/sign_free", "textPrice": ref(b("price"))})
        words = [{"id": b("title"), "name": "Title", "components": [stretch([0, 0], [1, 0.55]), label(40, True)]},
                 {"id": b("price"), "name": "Price", "components": [stretch([0, 0.55], [1, 1]), label(30, False)]}]
    board = {"id": b("board"), "name": "Board", "position": [0, 1.5, 0.13], "scale": [0.005, 0.005, 0.005],
             "components": [{"type": "RectTransform", "sizeDelta": [260, 160]},
                            # Under every screen panel: the board is part of the world.
                            {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": -100},
                            {"type": "Image", "color": "#e3c07a", "raycastTarget": False}],
             "children": words}
    return component, board


def ref(i):
    return {"ref": i}


def pen(pid, slot, name, pos, skins, title, number):
    p = lambda s: pid + "_" + s
    words, board = sign_board(p("sign"), slot, title, number)
    spawn = [{"id": p("spawn%d" % i), "name": "Spawn %d" % i, "position": xz} for i, xz in
             enumerate([[-1.5, 0, -1.5], [1.5, 0, -1.0], [0, 0, 1.5]])]
    views = [{"id": p("view%d" % i), "name": "Viewing Spot %d" % i, "position": xz} for i, xz in
             enumerate([[-5.2, 0, 2.5], [5.2, 0, 2.5], [0, 0, 5.6]])]
    return {
        "id": p("pen"), "name": MARK + name, "position": pos,
        "components": [
            {"type": "ShelterEntity", "shelterIndexData": slot,
             "shelterSkinData": [{"skinData": s, "prefabSkin": SKIN_MODELS[s]} for s in skins],
             "viewingPlaces": ref(p("pen")), "shelterDinoArea": ref(p("pen")), "feedBoxInteractable": ref(p("feed")),
             "entrancePoint": ref(p("entrance")), "leavingPoint": ref(p("leaving")),
             "parentDinoShelters": ref(p("dinos")), "dinoShelterSpawnPositions": [ref(s["id"]) for s in spawn],
             "slotSign": ref(p("sign")), "shelter": ref(p("shelter")), "notifFullGoldVFX": ref(p("fullGold"))},
            {"type": "ShelterProduction"},
            {"type": "ShelterDinoArea", "centerOfNavmesh": ref(p("center")), "capAreaDinoPatrol": ref(p("area")),
             "radiusToGetArea": 3.2, "vcamEvo": ref(p("evoCam"))},
            {"type": "ShelterDinoViewingPlace", "middlePointToLookat": ref(p("center")),
             "placePointTransform": [ref(v["id"]) for v in views]},
        ],
        "children": [
            {"id": p("sign"), "name": "Sign", "position": [0, 0, 4.6],
             "components": [{"type": "PrimitiveModel", "model": "ranch/sign"},
                            {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [1.4, 2.4, 0.4]},
                            {"type": "InteractableShelterSign", "shelterEntity": ref(p("pen")),
                             "interactableName": "Kandang"}, words],
             "children": [board]},
            {"id": p("shelter"), "name": "Pen", "active": False,
             "components": [{"type": "BoxCollider", **PEN_FENCE}, {"type": "BoxCollider", **PEN_TARGET},
                            {"type": "InteractableShelter", "entity": ref(p("pen")), "skinParent": ref(p("skin")),
                             "interactableName": "Kandang"}],
             "children": [{"id": p("skin"), "name": "Skin"},
                          {"id": p("feed"), "name": "Feed Box", "position": [-2.6, 0, 3.2],
                           "components": [{"type": "PrimitiveModel", "model": "ranch/feed_box"},
                                          {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1.4, 1.0, 0.7]},
                                          {"type": "InteractableFeedbox", "shelterEntity": ref(p("pen")),
                                           "notifDinoHunger": ref(p("hungry")), "interactableName": "Feed Box"}],
                           "children": [{"id": p("hungry"), "name": "Hunger Notice", "position": [0, 1.4, 0],
                                         "active": False,
                                         "components": [{"type": "PrimitiveModel", "model": "ranch/notice_hunger"}]}]}]},
            {"id": p("dinos"), "name": "Dinos"},
            *spawn, *views,
            {"id": p("center"), "name": "Centre", "position": [0, 0, 0]},
            {"id": p("area"), "name": "Patrol Box",
             "components": [{"type": "HitBoxArea", "areaType": "SQUARE", "boxSize": [6.4, 2, 6.4]}]},
            {"id": p("evoCam"), "name": "Evolution Camera", "active": False, "position": [0, 3, 7]},
            {"id": p("entrance"), "name": "Entrance", "position": [0, 0, 4.8]},
            {"id": p("leaving"), "name": "Leaving", "position": [0, 0, 9]},
            {"id": p("fullGold"), "name": "Gold Full", "position": [0, 2.6, 0], "active": False,
             "components": [{"type": "PrimitiveModel", "model": "ranch/notice_gold"}]},
        ],
    }


def farm(fid, slot, name, pos, number):
    p = lambda s: fid + "_" + s
    words, board = sign_board(p("sign"), slot, "Ranch/sign_farm", number)
    return {
        "id": p("farm"), "name": MARK + name, "position": pos,
        "components": [{"type": "FarmEntity", "farmIndexData": slot, "slotSign": ref(p("sign")),
                        "production": ref(p("production"))}],
        "children": [
            {"id": p("sign"), "name": "Sign", "position": [0, 0, 3.6],
             "components": [{"type": "PrimitiveModel", "model": "ranch/sign"},
                            {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [1.4, 2.4, 0.4]},
                            {"type": "InteractableFarmingSlot", "farmEntity": ref(p("farm")),
                             "interactableName": "Farm Slot"}, words],
             "children": [board]},
            {"id": p("production"), "name": "Farm", "active": False,
             "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [6, 1, 6.4]},
                            {"type": "InteractableFarmProduction", "entity": ref(p("farm")),
                             "skinParent": ref(p("skin")), "notifVFXParent": ref(p("notices")),
                             "notifHunger": ref(p("hungry")), "notifFullProduced": ref(p("full")),
                             "parentWorkingDinoSmall": ref(p("small")), "parentWorkingDinoBig": ref(p("big")),
                             "interactableName": "Farm"}],
             "children": [{"id": p("skin"), "name": "Skin"},
                          {"id": p("small"), "name": "Small Worker"},
                          {"id": p("big"), "name": "Big Worker"},
                          {"id": p("notices"), "name": "Notices", "position": [0, 2.4, 0],
                           "children": [
                               {"id": p("hungry"), "name": "Hunger Notice", "active": False,
                                "components": [{"type": "PrimitiveModel", "model": "ranch/notice_hunger"}]},
                               {"id": p("full"), "name": "Full Notice", "active": False, "position": [0.6, 0, 0],
                                "components": [{"type": "PrimitiveModel", "model": "ranch/notice_gold"}]}]}]},
        ],
    }


# Stands elsewhere in the scene that wear the sign model get its words too.
STANDS = {"anvil": "Ranch/sign_blacksmith", "wardrobe": "Ranch/sign_wardrobe", "calendar": "Ranch/sign_calendar"}


def label_stands(objects):
    for o in objects:
        title = STANDS.get(o.get("id"))
        if not title:
            continue
        words, board = sign_board(o["id"], None, title)
        o["components"] = [c for c in o["components"] if c.get("type") != "UISlotSign"] + [words]
        o["children"] = [c for c in o.get("children", []) if c.get("id") != board["id"]] + [board]


def main():
    scene = json.load(open(SCENE))
    label_stands(scene["objects"])
    old_ids = {"pen1", "pen2", "pen3"}
    mine = lambda o: o.get("id") in old_ids or o.get("name", "").startswith(MARK)
    # The ranch goes back where it stood in the list, so a run changes only
    # what the script makes.
    at = next((i for i, o in enumerate(scene["objects"]) if mine(o)), len(scene["objects"]))
    before = [o for o in scene["objects"][:at] if not mine(o)]
    after = [o for o in scene["objects"][at:] if not mine(o)]
    pens = [pen(*x) for x in PENS]
    handler = {"id": "shelterHandler", "name": MARK + "ShelterHandler",
               "components": [{"type": "ShelterHandler", "shelterIndex": [
                   {"shelterEntity": ref(x[0] + "_pen"), "shelterIndex": x[1]} for x in PENS]}]}
    farms = [farm(*x) for x in FARMS]
    farm_handler = {"id": "farmHandler", "name": MARK + "FarmHandler",
                    "components": [{"type": "FarmHandler", "farmIndex": [
                        {"farmEntity": ref(x[0] + "_farm"), "farmIndex": x[1]} for x in FARMS]}]}
    words, board = sign_board("incubatorSign", None, "Ranch/sign_incubator")
    incubator_sign = {"id": "incubatorSign", "name": MARK + "Incubator Sign", "position": [6, 0, 8],
                      "components": [{"type": "PrimitiveModel", "model": "ranch/sign"},
                                     {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [1.4, 2.4, 0.4]},
                                     {"type": "UnlockEggIncubatorSign", "_shopData": "shop_incubators",
                                      "interactableName": "Kandang"}, words],
                      "children": [board]}
    managers = {"id": "ranchManagers", "name": MARK + "Ranch Managers",
                "components": [{"type": "FeedBoxManager", "intervalTime": 5}, {"type": "EggIncubatorManager"}]}
    scene["objects"] = before + pens + [handler] + farms + [farm_handler, incubator_sign, managers] + after
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
