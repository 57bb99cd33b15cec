"""Writes the objectives page (assets/sector/pages/Objectives.json): a panel for each side that
gives the player work, each a column of objective rows with a tick box. The first row of each
faction's chain is shown from the start; the others wait hidden until their chain reaches them.
The JSON file is the asset and is committed; run this after changing the tables below:

    python3 tools/story/make_objectives.py

Python 3 standard library only."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "sector"))
sys.path.insert(0, os.path.join(ROOT, "tools", "outfitting"))
import scene_json  # noqa: E402
from make_shops import ASSETS, DIM, PAGE_MANAGER, TEXT, image, label, rect, ref, stretch, text  # noqa: E402

TABLE = "Story"
PAGE = f"{PAGE_MANAGER}/Objectives Page"
CONTENT = f"{PAGE}/Panel/Content"
ROW_HEIGHT = 88
GOLD = "#ffe680"

# Each panel: object name, title key, icon, and its rows: field, text key (None: the text is
# written by the objectives), shown from the start.
PANELS = [
    ("Faction 1", "PanelFaction1", "sprites/ui/factions/Faction1", [
        ("complete10MissionsF1", "ObjectiveMissions", True),
        ("reachFriendlyReputationF1", "ObjectiveFriendly", False),
        ("reachAlliedReputationF1", "ObjectiveAllied", False),
        ("defeatFaction2_Faction1", "ObjectiveDefeatFaction2", False),
        ("pirateAttack_Faction1", None, False),
        ("helpDefeatingVX_Faction1", "ObjectiveHelpDefeatingVX", False),
        ("defeatPirates_Faction1", "ObjectiveDefeatPirates", False)]),
    ("Faction 2", "PanelFaction2", "sprites/ui/factions/Faction2", [
        ("complete10MissionsF2", "ObjectiveMissions", True),
        ("reachFriendlyReputationF2", "ObjectiveFriendly", False),
        ("reachAlliedReputationF2", "ObjectiveAllied", False),
        ("defeatFaction1_Faction2", "ObjectiveDefeatFaction1", False),
        ("pirateAttack_Faction2", None, False),
        ("helpDefeatingVX_Faction2", "ObjectiveHelpDefeatingVX", False),
        ("defeatPirates_Faction2", "ObjectiveDefeatPirates", False)]),
    ("Pirates", "PanelPirates", "sprites/ui/factions/Pirate", [
        ("reachFriendlyReputationPirate", "ObjectiveFriendly", False),
        ("reachAlliedReputationPirate", "ObjectiveAllied", False),
        ("defeatFaction1_Pirates", "ObjectiveDefeatFaction1", False),
        ("defeatFaction2_Pirates", "ObjectiveDefeatFaction2", False)]),
]
PANEL_WIDTH = 520
PANEL_GAP = 16


def row(panel_path, index, field, key, shown):
    path = f"{panel_path}/{field}"
    children = [
        {"name": "Box",
         "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (44, 44), (12, 0)), image("sprites/ui/Toggle"),
                        {"type": "Toggle", "fields": {"isOn": False, "interactable": False,
                                                      "graphic": ref(f"{path}/Box/Check"),
                                                      "targetGraphic": ref(f"{path}/Box")}}],
         "children": [{"name": "Check", "components": [stretch(), image("sprites/ui/CheckMark", GOLD, raycast=False)]}]},
    ]
    label_rect = rect((0, 0), (1, 1), (0.5, 0.5), (-80, -8), (34, 0))
    if key is None:
        children.append({"name": "Label", "components": [label_rect, text("", 22, "MiddleLeft", TEXT)]})
    else:
        children.append(label("Label", key, label_rect, 22, table=TABLE))
    if field.startswith("complete10Missions"):
        children.append({"name": "Count", "components": [rect((1, 0), (1, 0), (1, 0), (120, 30), (-10, 2)),
                                                         text("", 20, "LowerRight", DIM)]})
    obj = {"name": field,
           "components": [rect((0, 1), (1, 1), (0.5, 1), (-24, ROW_HEIGHT - 8), (0, -76 - index * ROW_HEIGHT)),
                          image("sprites/ui/SlotMarker", "#ffffff30", raycast=False)],
           "children": children}
    if not shown:
        obj["active"] = False
    return obj


def panel(index, name, title_key, icon, rows):
    path = f"{CONTENT}/{name}"
    x = (index - 1) * (PANEL_WIDTH + PANEL_GAP)
    return {"name": name,
            "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (PANEL_WIDTH, 716), (x, 0)),
                           image("sprites/ui/Panel", sliced=True, raycast=False)],
            "children": [
                {"name": "Icon", "components": [rect((0, 1), (0, 1), (0, 1), (48, 48), (14, -10)),
                                                image(icon, raycast=False)]},
                label("Title", title_key, rect((0, 1), (1, 1), (0.5, 1), (-90, 56), (30, -6)), 28, bold=True,
                      table=TABLE)]
            + [row(path, i, *r) for i, r in enumerate(rows)]}


def back():
    on_click = [{"target": ref(PAGE_MANAGER), "component": "PageManager", "method": "GoToSelectedPage",
                 "argument": ref(f"{PAGE_MANAGER}/In Game Page")},
                {"target": ref(PAGE_MANAGER), "component": "PageManager", "method": "ResumeGame"}]
    return {"name": "Back",
            "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (220, 64), (0, 0)),
                           image("sprites/ui/Button", sliced=True), {"type": "Button", "fields": {"onClick": on_click}}],
            "children": [label("Label", "Back", stretch(), 28, "MiddleCenter", table="Shell")]}


def objectives_fields():
    fields = {"pirateAttackDesc": {"table": TABLE, "key": "ObjectivePirateAttackDesc"}}
    for name, _, _, rows in PANELS:
        for field, _, _ in rows:
            fields[field] = ref(f"{CONTENT}/{name}/{field}/Box")
    fields["pirateAttackDescF1"] = ref(f"{CONTENT}/Faction 1/pirateAttack_Faction1/Label")
    fields["pirateAttackDescF2"] = ref(f"{CONTENT}/Faction 2/pirateAttack_Faction2/Label")
    fields["faction1Panel"] = ref(f"{CONTENT}/Faction 1")
    fields["faction2Panel"] = ref(f"{CONTENT}/Faction 2")
    fields["piratePanel"] = ref(f"{CONTENT}/Pirates")
    fields["mapNodesParent"] = ref(f"{PAGE_MANAGER}/Map Page/Map View/Map Plane/Map Nodes")
    fields["redDotObjectivesButton"] = ref(f"{PAGE_MANAGER}/In Game Page/Navigation/Objectives/Red Dot")
    fields["missionCompleteCountF1"] = ref(f"{CONTENT}/Faction 1/complete10MissionsF1/Count")
    fields["missionCompleteCountF2"] = ref(f"{CONTENT}/Faction 2/complete10MissionsF2/Count")
    return fields


def objectives_page():
    content = [panel(i, *p) for i, p in enumerate(PANELS)] + [back()]
    return {"name": "Objectives Page", "active": False,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                               "referenceResolution": [1920, 1080],
                                                               "matchWidthOrHeight": 0.5}},
                           {"type": "GraphicRaycaster"},
                           {"type": "MainObjectives", "fields": objectives_fields()}],
            "children": [
                {"name": "Shade", "components": [stretch(), image(color=[2, 4, 10, 160])]},
                {"name": "Panel",
                 "components": [rect(size=(1680, 920)), image("sprites/ui/Panel", sliced=True)],
                 "children": [
                     {"name": "Header",
                      "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 72)),
                                     image("sprites/ui/PanelHeader", sliced=True)],
                      "children": [label("Title", "TitleObjectives", stretch((-48, 0)), 34, "MiddleCenter",
                                         bold=True, table=TABLE)]},
                     {"name": "Content", "components": [stretch((-48, -120), (0, -36))], "children": content}]}]}


def main():
    scene_json.write(os.path.join(ASSETS, "sector", "pages", "Objectives.json"), {"objects": [objectives_page()]})


if __name__ == "__main__":
    main()
