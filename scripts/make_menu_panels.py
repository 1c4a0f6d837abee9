#!/usr/bin/env python3
"""Writes the travel, settings, first-run, quest, achievement, redeem-code,
tool and skin panels under content/templates/panels/ (run from the repo root).
The layouts are plain data; this script only saves typing them by hand."""
import json
import os

OUT = "content/templates/panels"
INK = "#5a3b12"
PAPER = "#fff3d6"
GREEN = "#3c8c4c"
GREY = "#7a6a5a"
CARD = "#f4dfb0"


def rect(amin=(0, 0), amax=(1, 1), size=(0, 0), pos=(0, 0), pivot=None):
    """Written with y up (0 at the bottom); the UI's y runs down from the top."""
    r = {"type": "RectTransform", "anchorMin": [amin[0], 1 - amax[1]], "anchorMax": [amax[0], 1 - amin[1]],
         "sizeDelta": list(size), "anchoredPosition": [pos[0], -pos[1]]}
    if pivot:
        r["pivot"] = [pivot[0], 1 - pivot[1]]
    return r


def centered(w, h, x=0, y=0):
    return rect((0.5, 0.5), (0.5, 0.5), (w, h), (x, y))


def node(id, comps, children=None, active=None, name=None):
    n = {"id": id, "name": name or id, "components": comps}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def image(color, raycast=None, sprite=None):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def label(id, r, text="", key=None, size=22, color=INK, align="MiddleCenter", bold=False, rich=True):
    comps = [r, {"type": "Label", "text": text, "fontSize": size, "alignment": align, "raycastTarget": False,
                 "color": color, "bold": bold, "richText": rich}]
    if key:
        comps.append({"type": "UILocalizedLabel", "text": "Menus/" + key})
    return node(id, comps)


def button(id, r, key, calls, color=GREEN, size=22, text="", extra=None, children=None):
    comps = [r, image(color), {"type": "Button", "onClick": [{"ref": ref, "method": m} for ref, m in calls]},
             {"type": "Btn_Base"}]
    comps += extra or []
    kids = [label(id + "Text", rect(), text=text, key=key, size=size, color="#ffffff", bold=True)]
    return node(id, comps, kids + (children or []))


def panel(id, name, w, h, title_key, comps, children, closer=True, backdrop="#00000099"):
    """A full-screen dimmed panel with a paper box, a title and a close button."""
    box_children = [label(id + "Title", rect((0, 1), (1, 1), (0, 56), (0, -8), (0.5, 1)), key=title_key, size=30,
                          bold=True)] + children
    if closer:
        box_children.append(button(id + "Close", rect((1, 1), (1, 1), (48, 48), (-8, -8), (1, 1)), None,
                                   [(id, "ClosePanel")], color=GREY, text="X"))
    root_comps = [rect(), image(backdrop)] + comps + ([{"type": "UIPanelCloser"}] if closer else [])
    return node(id, root_comps, [node(id + "Box", [centered(w, h), image(PAPER)], box_children)], name=name)


def list_area(id, r, spacing=8):
    """A vertical scroll list; cards go under `<id>Content`."""
    content = node(id + "Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                                    {"type": "VerticalLayoutGroup", "spacing": spacing, "controlChildWidth": True,
                                     "childForceExpandWidth": True,
                                     "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}},
                                    {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    return node(id, [r, image("#00000018"), {"type": "RectMask"},
                     {"type": "ScrollRect", "content": {"ref": id + "Content"}, "horizontal": False,
                      "vertical": True}], [content])


def tab_row(id, tabs):
    """A row of tab buttons under the title, sharing the width."""
    n = len(tabs)
    return node(id, [rect((0, 1), (1, 1), (-32, 52), (0, -64), (0.5, 1))],
                [button(tid, rect((i / n, 0), ((i + 1) / n, 1), (-10, 0)), key, [(ref, m)], color="#b0782c")
                 for i, (tid, key, ref, m) in enumerate(tabs)])


def save(key, doc):
    path = os.path.join(OUT, key + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---- travel -------------------------------------------------------------------

def travel():
    save("travel", panel("travel", "Travel Panel", 900, 460, "travel_title",
                         [{"type": "UIPortalDestinationPanel", "cardTemplate": "panels/travel_card",
                           "parentCard": {"ref": "travelCards"}}],
                         [node("travelCards", [rect((0, 0), (1, 1), (-32, -90), (0, -24)),
                                               {"type": "HorizontalLayoutGroup", "spacing": 16,
                                                "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}}])]))
    save("travel_card", node("travelCard", [rect((0, 1), (0, 1), (270, 340), (0, 0), (0, 1)), image(CARD),
                                            {"type": "UIButtonSceneDestination", "imgPreview": {"ref": "cardPreview"},
                                             "textSceneName": {"ref": "cardName"},
                                             "highlight": {"ref": "cardHighlight"}, "locked": {"ref": "cardLocked"},
                                             "textHowToUnlock": {"ref": "cardHowTo"},
                                             "btnCard": {"ref": "travelCard"}},
                                            {"type": "Button", "onClick": [{"ref": "travelCard",
                                                                            "method": "ClickCard"}]},
                                            {"type": "LayoutElement", "preferredWidth": 270, "preferredHeight": 340}],
                             [node("cardHighlight", [rect((0, 0), (1, 1), (12, 12)), image("#f0a020", False)],
                                   active=False),
                              node("cardFace", [rect((0, 0), (1, 1), (0, 0)), image(CARD, False)]),
                              node("cardPreview", [rect((0.5, 1), (0.5, 1), (230, 150), (0, -14), (0.5, 1)),
                                                   image("#ffffff", False, "ui/icons/slot.png")]),
                              label("cardName", rect((0, 1), (1, 1), (-16, 40), (0, -170), (0.5, 1)), size=26,
                                    bold=True, rich=False),
                              button("cardGo", rect((0.5, 0), (0.5, 0), (200, 54), (0, 14), (0.5, 0)), "travel_go",
                                     [("travelCard", "GoToDestination")]),
                              node("cardLocked", [rect((0, 0), (1, 1), (0, 0)), image("#000000aa")],
                                   [label("cardLockMark", rect((0, 0.5), (1, 0.5), (0, 40), (0, 30)), key="locked",
                                          size=28, color="#ffffff", bold=True),
                                    label("cardHowTo", rect((0, 0.5), (1, 0.5), (-16, 60), (0, -20)),
                                          key="how_to_unlock", size=22, color="#ffe9b0")], active=False)]))


# ---- settings -------------------------------------------------------------------

def toggle(id, r, key, group):
    return node(id, [r, image("#e8d4a8"), {"type": "Toggle", "graphic": {"ref": id + "On"},
                                           "group": {"ref": group}}],
                [node(id + "On", [rect(), image("#f0a020", False)]),
                 label(id + "Text", rect(), key=key, size=22, bold=True)])


def settings():
    lang = node("languages", [rect((0, 1), (1, 1), (-40, 60), (0, -90), (0.5, 1)),
                              {"type": "ToggleGroup"}, {"type": "UISetting_SelectLanguage"}],
                [label("langLabel", rect((0, 0), (0.3, 1), (0, 0)), key="language", size=24, bold=True,
                       align="MiddleLeft"),
                 toggle("toggleId", rect((0.32, 0), (0.63, 1), (-8, 0)), "lang_id", "languages"),
                 toggle("toggleEn", rect((0.66, 0), (0.97, 1), (-8, 0)), "lang_en", "languages")])
    quality = node("qualities", [rect((0, 1), (1, 1), (-40, 60), (0, -170), (0.5, 1)), {"type": "ToggleGroup"}],
                   [label("qualityLabel", rect((0, 0), (0.3, 1), (0, 0)), key="quality", size=24, bold=True,
                          align="MiddleLeft"),
                    toggle("toggleLow", rect((0.32, 0), (0.53, 1), (-8, 0)), "quality_low", "qualities"),
                    toggle("toggleMed", rect((0.54, 0), (0.75, 1), (-8, 0)), "quality_med", "qualities"),
                    toggle("toggleHigh", rect((0.76, 0), (0.97, 1), (-8, 0)), "quality_high", "qualities")])
    sens = node("sensitivity", [rect((0, 1), (1, 1), (-40, 60), (0, -250), (0.5, 1))],
                [label("sensLabel", rect((0, 0), (0.3, 1), (0, 0)), key="sensitivity", size=24, bold=True,
                       align="MiddleLeft"),
                 node("slider", [rect((0.32, 0.5), (0.97, 0.5), (0, 28), (0, 0)), image("#00000044"),
                                 {"type": "Slider", "minValue": 0.1, "maxValue": 1, "value": 0.5,
                                  "fillRect": {"ref": "sliderFill"}, "handleRect": {"ref": "sliderHandle"}}],
                      [node("sliderFill", [rect(), image("#e0b050", False)]),
                       node("sliderHandle", [rect((0, 0.5), (0, 0.5), (26, 42), (0, 0)), image(INK, False)])])])
    buttons = [button("btnRedeem", rect((0.5, 0), (0.5, 0), (220, 56), (-125, 24), (0.5, 0)), "redeem_code",
                      [("settings", "RedeemCode")]),
               button("btnHome", rect((0.5, 0), (0.5, 0), (220, 56), (125, 24), (0.5, 0)), "teleport_home",
                      [("settings", "TeleportHome")], color=GREY)]
    save("settings", panel("settings", "Settings Panel", 760, 440, "settings_title",
                           [{"type": "UISettings", "toggleLanguageIndo": {"ref": "toggleId"},
                             "toggleLanguageEng": {"ref": "toggleEn"}, "toggleQualityLow": {"ref": "toggleLow"},
                             "toggleQualityMed": {"ref": "toggleMed"}, "toggleQualityHigh": {"ref": "toggleHigh"},
                             "sliderCameraSensitifity": {"ref": "slider"}}],
                           [lang, quality, sens] + buttons))


# ---- first run ------------------------------------------------------------------

def first_run():
    save("select_language", panel("selectLanguage", "Select Language", 560, 300, "choose_language",
                                  [{"type": "UI_SelectLanguage"}],
                                  [button("btnIndonesia", centered(220, 80, -120, -30), "lang_id",
                                          [("selectLanguage", "SelectID")], size=26),
                                   button("btnEnglish", centered(220, 80, 120, -30), "lang_en",
                                          [("selectLanguage", "SelectEn")], size=26)],
                                  closer=False, backdrop="#000000cc"))
    field = node("nameField", [centered(440, 64, 0, 0), image("#ffffff"),
                               {"type": "InputField", "textComponent": {"ref": "nameText"},
                                "placeholder": {"ref": "namePlaceholder"}, "characterLimit": 40}],
                 [label("nameText", rect((0, 0), (1, 1), (-24, 0)), size=28, align="MiddleLeft", rich=False),
                  label("namePlaceholder", rect((0, 0), (1, 1), (-24, 0)), key="name_placeholder", size=26,
                        color="#00000066", align="MiddleLeft")])
    save("player_name", panel("playerName", "Insert Player Name", 600, 320, "your_name",
                              [{"type": "UI_InsertPlayerName", "inputTextName": {"ref": "nameField"},
                                "btnSubmit": {"ref": "btnSubmit"}}],
                              [field, button("btnSubmit", rect((0.5, 0), (0.5, 0), (220, 60), (0, 28), (0.5, 0)),
                                             "submit", [("playerName", "SubmitPlayerName")],
                                             extra=[])],
                              closer=False, backdrop="#000000cc"))


# ---- quests and achievements -------------------------------------------------------

def track_card(id, component):
    return node(id, [rect((0, 1), (1, 1), (0, 92), (0, 0), (0.5, 1)), image(CARD),
                     {"type": component, "textQuestName": {"ref": id + "Name"}, "imgQuestIcon": {"ref": id + "Icon"},
                      "questNotTakenYet": {"ref": id + "NotTaken"}, "textProgress": {"ref": id + "Progress"},
                      "textAmountReward": {"ref": id + "RewardAmount"}, "imgIconReward": {"ref": id + "RewardIcon"},
                      "btnClaim": {"ref": id + "Claim"}},
                     {"type": "LayoutElement", "preferredHeight": 92}],
                [node(id + "Icon", [rect((0, 0.5), (0, 0.5), (64, 64), (44, 0)), image("#ffffff", False)]),
                 label(id + "Name", rect((0, 0.5), (1, 0.5), (-360, 36), (-44, 16)), size=24, bold=True,
                       align="MiddleLeft", rich=False),
                 label(id + "Progress", rect((0, 0.5), (1, 0.5), (-360, 30), (-44, -20)), size=22,
                       align="MiddleLeft"),
                 label(id + "NotTaken", rect((0, 0.5), (1, 0.5), (-360, 30), (-44, -20)), key="not_taken", size=20,
                       color="#8a6a3a", align="MiddleLeft"),
                 node(id + "RewardIcon", [rect((1, 0.5), (1, 0.5), (44, 44), (-236, 0)), image("#ffffff", False)]),
                 label(id + "RewardAmount", rect((1, 0.5), (1, 0.5), (70, 40), (-178, 0)), size=24, bold=True),
                 button(id + "Claim", rect((1, 0.5), (1, 0.5), (120, 56), (-72, 0)), "claim", [(id, "ClaimReward")])])


def quests():
    tabs = tab_row("questTabs", [("tabStory", "tab_story", "quests", "SelectStory"),
                                 ("tabSide", "tab_side", "quests", "SelectSide"),
                                 ("tabDaily", "tab_daily", "quests", "SelectDaily"),
                                 ("tabSpecial", "tab_special", "quests", "SelectSpecial")])
    save("quests", panel("quests", "Quest Tracker", 860, 560, "quests_title",
                         [{"type": "UIQuestTracker", "parentContent": {"ref": "questListContent"},
                           "cardTemplate": "panels/quest_card",
                           "onPanelOpened": [{"instance": "Btn_OpenQuestPanel",
                                              "method": "CheckHighlightFromOpenPanel"}]}],
                         [tabs, list_area("questList", rect((0, 0), (1, 1), (-32, -140), (0, -54)))]))
    save("quest_card", track_card("questCard", "UIQuestTrackItem"))
    save("achievements", panel("achievements", "Achievements", 860, 560, "achievements_title",
                               [{"type": "UIAchievement", "parentContent": {"ref": "achievementListContent"},
                                 "cardTemplate": "panels/achievement_card"}],
                               [list_area("achievementList", rect((0, 0), (1, 1), (-32, -90), (0, -30)))]))
    save("achievement_card", track_card("achievementCard", "UIAchievementTrackItem"))


def redeem():
    field = node("codeField", [centered(440, 64, 0, 10), image("#ffffff"),
                               {"type": "InputField", "textComponent": {"ref": "codeText"},
                                "placeholder": {"ref": "codePlaceholder"}}],
                 [label("codeText", rect((0, 0), (1, 1), (-24, 0)), size=28, align="MiddleLeft", rich=False),
                  label("codePlaceholder", rect((0, 0), (1, 1), (-24, 0)), key="code_placeholder", size=26,
                        color="#00000066", align="MiddleLeft")])
    save("redeem", panel("redeem", "Redeem Code", 600, 320, "redeem_title",
                         [{"type": "UIRedeemCode", "inputCode": {"ref": "codeField"}}],
                         [field, button("btnRedeemSubmit", rect((0.5, 0), (0.5, 0), (220, 60), (0, 28), (0.5, 0)),
                                        "redeem", [("redeem", "Submit")])]))


# ---- tools and skins ------------------------------------------------------------

def price(id, r, calls):
    return {"id": id, "name": id, "template": "ui/button_cost",
            "override": {"RectTransform": {"anchorMin": r["anchorMin"], "anchorMax": r["anchorMax"],
                                           "sizeDelta": r["sizeDelta"], "anchoredPosition": r["anchoredPosition"]},
                         "Button": {"onClick": [{"ref": ref, "method": m} for ref, m in calls]}}}


def tool_section(id, tool, x, title_key, checkpoint):
    comps = [centered(400, 380, x, -24), image(CARD),
             {"type": "UIUpgradeTool", "toolType": tool, "imgEquippedSkinTool": {"ref": id + "Icon"},
              "textLevel": {"ref": id + "Level"}, "textBaseAmountLevel": {"ref": id + "Power"},
              "btnCostUpgrade": {"ref": id + "Upgrade"}, "buttonCostRepair": {"ref": id + "Repair"},
              "toolHealthBar": {"ref": id + "Health"}}]
    if checkpoint:
        comps[2]["checkpointRequirement"] = checkpoint
    br = rect((0.5, 1), (0.5, 1), (340, 26), (0, -224))
    bar = {"id": id + "Health", "name": id + "Health", "template": "ui/progress_bar",
           "override": {"RectTransform": {k: br[k] for k in ("anchorMin", "anchorMax", "sizeDelta",
                                                             "anchoredPosition")},
                        "UIProgressBar": {"isIncludeTextPercent": False}}}
    return node(id, comps,
                [label(id + "Title", rect((0, 1), (1, 1), (0, 40), (0, -8), (0.5, 1)), key=title_key, size=26,
                       bold=True),
                 node(id + "Icon", [rect((0.5, 1), (0.5, 1), (84, 84), (0, -96)), image("#ffffff", False,
                                                                                       "ui/icons/slot.png")]),
                 label(id + "Level", rect((0, 1), (1, 1), (0, 30), (0, -150)), size=24, bold=True),
                 label(id + "Power", rect((0, 1), (1, 1), (0, 28), (0, -176)), size=20),
                 bar,
                 label(id + "UpgradeLabel", rect((0, 0), (0.5, 0), (0, 24), (0, 96)), key="level_up", size=20),
                 label(id + "RepairLabel", rect((0.5, 0), (1, 0), (0, 24), (0, 96)), key="repair", size=20),
                 price(id + "Upgrade", rect((0.25, 0), (0.25, 0), (170, 56), (0, 50)), [(id, "LevelUp")]),
                 price(id + "Repair", rect((0.75, 0), (0.75, 0), (170, 56), (0, 50)), [(id, "Repair")])])


def tools():
    save("upgrade_tool", panel("upgradeTool", "Upgrade Tool", 880, 500, "tools_title", [],
                               [tool_section("slingshotSection", "SLINGSHOT", -215, "slingshot", None),
                                tool_section("lassoSection", "LASSO", 215, "lasso", None)]))


def skin_section(id, kind, active):
    return node(id, [rect((0, 0), (1, 1), (-32, -150), (0, -50)),
                     {"type": "UIEquipSkin", "skinType": kind, "buttonTemplate": "panels/skin_equip_button",
                      "parentButton": {"ref": id + "Grid"}, "imgIconEquippedTools": {"ref": id + "Equipped"}}],
                [node(id + "Equipped", [rect((0, 1), (0, 1), (120, 120), (80, -70)),
                                        image("#ffffff", False, "ui/icons/slot.png")]),
                 label(id + "EquippedLabel", rect((0, 1), (0, 1), (160, 30), (80, -150)), key="equipped",
                       size=20),
                 node(id + "Grid", [rect((0, 0), (1, 1), (-180, 0), (80, 0)),
                                    {"type": "GridLayoutGroup", "cellSize": [110, 110], "spacing": [12, 12],
                                     "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}}])],
                active=active)


def skins():
    tabs = tab_row("skinTabs", [("tabLasso", "lasso", "equipSkin", "ChangePanel0"),
                                ("tabSlingshot", "slingshot", "equipSkin", "ChangePanel1"),
                                ("tabKandang", "pen", "equipSkin", "ChangePanel2")])
    save("equip_skin", panel("equipSkin", "Equip Skin", 860, 520, "skins_title",
                             [{"type": "UIChangePanelButton",
                               "_panel": [{"ref": "lassoSkins"}, {"ref": "slingshotSkins"}, {"ref": "kandangSkins"}]}],
                             [tabs, skin_section("lassoSkins", "LASSO", True),
                              skin_section("slingshotSkins", "SLINGSHOT", False),
                              skin_section("kandangSkins", "KANDANG", False)]))
    save("skin_equip_button", node("skinButton", [rect((0, 1), (0, 1), (110, 110), (0, 0), (0, 1)), image(CARD),
                                            {"type": "Button", "onClick": [{"ref": "skinButton", "method": "Equip"}]},
                                            {"type": "Btn_Base"},
                                            {"type": "Btn_SkinEquip", "imgIcon": {"ref": "skinIcon"},
                                             "lockedGameobject": {"ref": "skinLocked"},
                                             "equipedGameobject": {"ref": "skinEquipped"}}],
                             [node("skinIcon", [rect((0, 0), (1, 1), (-16, -16)), image("#ffffff", False)]),
                              node("skinLocked", [rect(), image("#00000099", False)],
                                   [label("skinLockedText", rect(), key="locked", size=18, color="#ffffff",
                                          bold=True)]),
                              node("skinEquipped", [rect((0, 0), (1, 0), (0, 28), (0, 0), (0.5, 0)),
                                                    image(GREEN, False)],
                                   [label("skinEquippedText", rect(), key="equipped", size=16, color="#ffffff",
                                          bold=True)])]))


# ---- companion and farm worker pickers -------------------------------------------

def card_slot(id, r):
    """A place for one dino card (ui/dino_card_small) at `r`."""
    return node(id + "Slot", [r], [{"id": id, "name": id, "template": "ui/dino_card_small"}])


def card_grid(id, r):
    return node(id, [r, {"type": "GridLayoutGroup", "cellSize": [300, 96], "spacing": [10, 10],
                         "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}}])


def companion():
    confirm = node("companionConfirm", [rect(), image("#00000099"),
                                        {"type": "UIConfirmDino", "uiDinoCard": {"ref": "companionConfirmCard"}}],
                   [node("companionConfirmBox", [centered(480, 300), image(PAPER)],
                         [label("companionConfirmText", rect((0, 1), (1, 1), (-32, 70), (0, -14), (0.5, 1)),
                                key="take_out_to_follow", size=24, bold=True),
                          card_slot("companionConfirmCard", centered(300, 96, 0, 10)),
                          button("companionYes", rect((0.5, 0), (0.5, 0), (160, 56), (-95, 22), (0.5, 0)), "yes",
                                 [("companionConfirm", "ConfirmAccept")]),
                          button("companionNo", rect((0.5, 0), (0.5, 0), (160, 56), (95, 22), (0.5, 0)), "no",
                                 [("companionConfirm", "ConfirmCancel")], color="#a04434")])], active=False)
    save("companion_picker", panel("companionPicker", "Companion Picker", 1040, 560, "companion_title",
                                   [{"type": "UISelectDinoToAssist", "prefabUIDinoCard": "ui/dino_card_small",
                                     "parentCard": {"ref": "companionCards"},
                                     "selectedDinoCardStatus": {"ref": "companionCurrent"},
                                     "confirmDinoToAssist": {"ref": "companionConfirm"},
                                     "hungerEmpty": "Menus/hunger_empty",
                                     "btnContinueTravel": {"ref": "companionGo"}}],
                                   [label("companionCurrentLabel", rect((0, 1), (0, 1), (300, 30), (176, -80)),
                                          key="companion_now", size=22, bold=True),
                                    card_slot("companionCurrent", rect((0, 1), (0, 1), (300, 96), (176, -150))),
                                    button("companionRemove", rect((0, 1), (0, 1), (300, 56), (176, -236)),
                                           "companion_none", [("companionPicker", "RemoveDinoAssist")], color=GREY),
                                    button("companionGo", rect((0, 0), (0, 0), (300, 64), (176, 50)), "travel_go",
                                           [("companionPicker", "ContinueTravel")], size=26),
                                    card_grid("companionCards", rect((0, 0), (1, 1), (-380, -90), (170, -30))),
                                    confirm]))


def worker_picker():
    save("farm_worker_picker", panel("farmWorkerPicker", "Farm Worker Picker", 1040, 560, "worker_title",
                                     [{"type": "UISelectDinoToWorkOnFarm", "prefabDinoCard": "ui/dino_card_small",
                                       "parentDinoCard": {"ref": "workerCards"},
                                       "removeDinocards": {"ref": "workerCurrent"}}],
                                     [label("workerCurrentLabel", rect((0, 1), (0, 1), (300, 30), (176, -80)),
                                            key="worker_now", size=22, bold=True),
                                      card_slot("workerCurrent", rect((0, 1), (0, 1), (300, 96), (176, -150))),
                                      label("workerRemoveHint", rect((0, 1), (0, 1), (300, 60), (176, -230)),
                                            key="worker_remove_hint", size=18),
                                      card_grid("workerCards", rect((0, 0), (1, 1), (-380, -90), (170, -30)))]))


def farm():
    bar = lambda id, r: {"id": id, "name": id, "template": "ui/progress_bar",
                         "override": {"RectTransform": {k: v for k, v in r.items() if k != "type"}}}
    production = node("farmProduction", [rect((0, 0), (1, 1), (-32, -140), (0, -54)),
                                         {"type": "UIFarm_ProductionTab", "textSkinName": {"ref": "farmSkinName"},
                                          "imgSkinIcon": {"ref": "farmSkinIcon"}, "imgStar": {"ref": "farmStar"},
                                          "textMaxTime": {"ref": "farmMaxTime"},
                                          "textBonusDinoSpeed": {"ref": "farmBonus"},
                                          "textMaxProductionAmount": {"ref": "farmMaxAmount"},
                                          "imgIconFoodToProduce": {"ref": "farmFoodIcon"},
                                          "productionTimeProgress": {"ref": "farmUnitBar"},
                                          "currentActiveDinoHunger": {"ref": "farmHungerBar"},
                                          "warningHungerZero": {"ref": "farmHungerWarning"},
                                          "textAmountProduced": {"ref": "farmProduced"},
                                          "imgIconFoodProduced": {"ref": "farmProducedIcon"},
                                          "currentDinoWork": {"ref": "farmWorker"}}],
                      [node("farmSkinIcon", [rect((0, 1), (0, 1), (110, 110), (70, -70)), image("#ffffff", False)]),
                       node("farmStar", [rect((0, 1), (0, 1), (36, 36), (30, -30)), image("#ffffff", False)]),
                       label("farmSkinName", rect((0, 1), (0, 1), (260, 34), (270, -30)), size=26, bold=True,
                             align="MiddleLeft", rich=False),
                       label("farmBatchLabel", rect((0, 1), (0, 1), (260, 28), (270, -66)), key="farm_batch",
                             size=20, align="MiddleLeft"),
                       label("farmMaxTime", rect((0, 1), (0, 1), (120, 28), (200, -96)), size=22, bold=True,
                             align="MiddleLeft"),
                       label("farmBonus", rect((0, 1), (0, 1), (120, 28), (320, -96)), size=20, color=GREEN,
                             align="MiddleLeft"),
                       node("farmFoodIcon", [rect((0, 1), (0, 1), (34, 34), (160, -126)), image("#ffffff", False)]),
                       label("farmMaxAmount", rect((0, 1), (0, 1), (100, 28), (236, -126)), size=22, bold=True,
                             align="MiddleLeft"),
                       label("farmUnitLabel", rect((0, 1), (0, 1), (260, 26), (150, -168)), key="farm_unit",
                             size=18, align="MiddleLeft"),
                       bar("farmUnitBar", rect((0, 1), (0, 1), (260, 22), (150, -196))),
                       node("farmProducedIcon", [rect((0, 1), (0, 1), (56, 56), (50, -250)),
                                                 image("#ffffff", False)]),
                       label("farmProduced", rect((0, 1), (0, 1), (120, 48), (140, -250)), size=34, bold=True,
                             align="MiddleLeft"),
                       button("farmClaim", rect((0, 1), (0, 1), (170, 56), (310, -250)), "claim",
                              [("farmProduction", "Claim")]),
                       label("farmWorkerLabel", rect((1, 1), (1, 1), (300, 28), (-170, -30)), key="worker_now",
                             size=20, bold=True),
                       card_slot("farmWorker", rect((1, 1), (1, 1), (300, 96), (-170, -100))),
                       bar("farmHungerBar", rect((1, 1), (1, 1), (300, 22), (-170, -166))),
                       label("farmHungerWarning", rect((1, 1), (1, 1), (300, 26), (-170, -192)),
                             key="farm_hungry", size=18, color="#a04434", bold=True),
                       button("farmFeed", rect((1, 1), (1, 1), (145, 56), (-245, -250)), "farm_feed",
                              [("farmProduction", "FeedWorkingDino")], color="#b0782c"),
                       button("farmChooseWorker", rect((1, 1), (1, 1), (145, 56), (-95, -250)), "farm_choose",
                              [("farmProduction", "OpenDinoWorkSelection")])])
    skins = node("farmSkins", [rect((0, 0), (1, 1), (-32, -140), (0, -54)),
                               {"type": "UIFarm_SkinTab", "uIFarmProduction": {"ref": "farm"},
                                "prefabButtonSkin": "panels/pen_skin_button",
                                "imgCurrentSkin": {"ref": "farmSkinNow"},
                                "parentContentBtnSkins": {"ref": "farmSkinGrid"}}],
                  [node("farmSkinNow", [rect((0, 1), (0, 1), (120, 120), (80, -70)), image("#ffffff", False)]),
                   label("farmSkinNowLabel", rect((0, 1), (0, 1), (160, 30), (80, -150)), key="equipped", size=20),
                   node("farmSkinGrid", [rect((0, 0), (1, 1), (-180, 0), (80, 0)),
                                         {"type": "GridLayoutGroup", "cellSize": [130, 150], "spacing": [12, 12],
                                          "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}}])],
                  active=False)
    save("farm", panel("farm", "Farm Production", 1000, 480, "farm_title",
                       [{"type": "UIFarmProduction", "productionTab": {"ref": "farmProduction"},
                         "skinTab": {"ref": "farmSkins"}}],
                       [tab_row("farmTabs", [("tabFarmProduction", "farm_production", "farm", "OpenProductionTab"),
                                             ("tabFarmSkins", "skins_title", "farm", "OpenSkinTab")]),
                        production, skins]))


# ---- battle pass, daily rewards, incubator countdown ---------------------------

def battle_pass():
    row = lambda id, y: node(id, [rect((0, 1), (1, 1), (-180, 150), (70, y), (0.5, 1)),
                                  {"type": "HorizontalLayoutGroup", "spacing": 10,
                                   "padding": {"left": 4, "right": 4, "top": 4, "bottom": 4}}])
    save("battle_pass", panel("battlePass", "Battle Pass", 1000, 560, "battle_pass_title",
                              [{"type": "UIPanelBattlePass", "textPlayerBattlePassPoin": {"ref": "passPoints"},
                                "progressBattlePass": {"ref": "passProgress"},
                                "parentContentFreeReward": {"ref": "passFreeRow"},
                                "parentContentPremiumReward": {"ref": "passPremiumRow"},
                                "parentBattlePassCheckPoint": {"ref": "passMarkers"},
                                "cardTemplate": "panels/battle_pass_card",
                                "checkPointTemplate": "panels/battle_pass_marker"}],
                              [label("passPointsLabel", rect((0, 1), (0, 1), (200, 30), (120, -76)), key="points",
                                     size=22),
                               label("passPoints", rect((0, 1), (0, 1), (200, 40), (320, -76)), size=30, bold=True),
                               {"id": "passProgress", "name": "passProgress", "template": "ui/progress_bar",
                                "override": {"RectTransform": {k: v for k, v in rect((1, 1), (1, 1), (420, 26),
                                                                                      (-250, -76)).items()
                                                               if k != "type"}}},
                               label("passFreeLabel", rect((0, 1), (0, 1), (150, 30), (90, -190)), key="free_row",
                                     size=22, bold=True),
                               row("passFreeRow", -110),
                               label("passPremiumLabel", rect((0, 1), (0, 1), (150, 30), (90, -350)),
                                     key="premium_row", size=22, bold=True),
                               row("passPremiumRow", -270),
                               node("passMarkers", [rect((0, 1), (1, 1), (-180, 36), (70, -426), (0.5, 1)),
                                                    {"type": "HorizontalLayoutGroup", "spacing": 10,
                                                     "padding": {"left": 4, "right": 4, "top": 0, "bottom": 0}}])]))
    save("battle_pass_card", node("passCard", [rect((0, 1), (0, 1), (120, 142), (0, 0), (0, 1)), image(CARD),
                                               {"type": "UIRewardBattlePass", "textRewardAmount": {"ref": "passAmount"},
                                                "imgRewardIcon": {"ref": "passIcon"},
                                                "btnClaim": {"ref": "passClaim"}},
                                               {"type": "LayoutElement", "preferredWidth": 120,
                                                "preferredHeight": 142}],
                                  [node("passIcon", [rect((0.5, 1), (0.5, 1), (56, 56), (0, -36)),
                                                     image("#ffffff", False)]),
                                   label("passAmount", rect((0, 1), (1, 1), (0, 28), (0, -80)), size=22, bold=True),
                                   button("passClaim", rect((0.5, 0), (0.5, 0), (104, 40), (0, 24)), "claim",
                                          [("passCard", "Claim")], size=18)]))
    save("battle_pass_marker", node("passMarker", [rect((0, 1), (0, 1), (120, 36), (0, 0), (0, 1)),
                                                   image("#b0782c"),
                                                   {"type": "UIBattlePassCheckPoint",
                                                    "textAmount": {"ref": "passMarkerAmount"}},
                                                   {"type": "LayoutElement", "preferredWidth": 120,
                                                    "preferredHeight": 36}],
                                    [label("passMarkerAmount", rect(), size=20, color="#ffffff", bold=True)]))


def daily_rewards():
    save("daily_reward", panel("dailyReward", "Daily Reward", 980, 420, "daily_title",
                               [{"type": "UIDailyReward", "cardTemplate": "panels/daily_reward_card",
                                 "_rewardCardParent": {"ref": "dailyCards"}}],
                               [node("dailyCards", [rect((0, 0), (1, 1), (-32, -100), (0, -30)),
                                                    {"type": "GridLayoutGroup", "cellSize": [124, 150],
                                                     "spacing": [8, 8],
                                                     "padding": {"left": 8, "right": 8, "top": 8,
                                                                 "bottom": 8}}])]))
    save("daily_reward_card", node("dailyCard", [rect((0, 1), (0, 1), (124, 150), (0, 0), (0, 1)), image(CARD),
                                                 {"type": "Button", "onClick": [{"ref": "dailyCard",
                                                                                 "method": "ClickCard"}]},
                                                 {"type": "Btn_Base"},
                                                 {"type": "UIDailyRewardCard", "_nameRewardText": {"ref": "dailyName"},
                                                  "_rewardIcon": {"ref": "dailyIcon"},
                                                  "_takenIcon": {"ref": "dailyTaken"},
                                                  "_missedIcon": {"ref": "dailyMissed"}}],
                                   [node("dailyIcon", [rect((0.5, 1), (0.5, 1), (64, 64), (0, -44)),
                                                       image("#ffffff", False)]),
                                    label("dailyName", rect((0, 0), (1, 0), (-8, 44), (0, 30)), size=18, bold=True,
                                          rich=False),
                                    node("dailyTaken", [rect(), image("#3c8c4ccc", False)],
                                         [label("dailyTakenText", rect(), key="taken", size=20, color="#ffffff",
                                                bold=True)], active=False),
                                    node("dailyMissed", [rect(), image("#000000aa", False)],
                                         [label("dailyMissedText", rect(), key="missed", size=20, color="#ffffff",
                                                bold=True)], active=False)]))


def incubator_countdown():
    save("incubator_countdown", node("incubatorCountdown",
                                     [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                       "sizeDelta": [160, 40], "anchoredPosition": [0, 0]},
                                      {"type": "Canvas", "renderMode": "WorldSpace"},
                                      {"type": "HealthBarUIWorld", "canvas": {"ref": "incubatorCountdown"}},
                                      {"type": "UIEggIncubator", "textTimeLeft": {"ref": "incubatorTime"}}],
                                     [node("incubatorTimeBack", [rect(), image("#000000aa", False)]),
                                      label("incubatorTime", rect(), size=26, color="#ffffff", bold=True,
                                            rich=False)]) | {"scale": [0.01, 0.01, 0.01]})


# ---- the ranch's objects that open panels -------------------------------------

def ranch_objects():
    """The anvil, wardrobe and calendar of the home scene, beside the blacksmith."""
    path = "content/scenes/parvo.json"
    scene = json.load(open(path))
    mine = {"anvil", "wardrobe", "calendar"}
    objects = [o for o in scene["objects"] if o.get("id") not in mine]

    def opener(id, name, pos, label_text, instance, method):
        return {"id": id, "name": name, "position": pos, "components": [
            {"type": "PrimitiveModel", "model": "ranch/sign"},
            {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [1.4, 2.4, 0.6]},
            {"type": "InteractableOpenPanel", "interactableName": label_text,
             "onInteract": [{"instance": instance, "method": method}]}]}

    at = next(i for i, o in enumerate(objects) if o.get("id") == "pandaiBesi") + 1
    objects[at:at] = [opener("anvil", "Anvil", [-7.5, 0, 5.5], "Pandai Besi", "GeneralCanvasManager",
                             "OpenUpgradeToolPanel"),
                      opener("wardrobe", "Wardrobe", [-10.5, 0, 6.5], "Skin", "GeneralCanvasManager",
                             "OpenEquipSkinToolPanel"),
                      opener("calendar", "Calendar", [-4.5, 0, 11], "Hadiah Harian", "DailyRewardManager",
                             "DebugDailyReward")]
    scene["objects"] = objects
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    travel()
    settings()
    first_run()
    quests()
    redeem()
    tools()
    skins()
    battle_pass()
    daily_rewards()
    incubator_countdown()
    companion()
    worker_picker()
    farm()
    ranch_objects()
