"""Writes the loadout and research pages as content: the loadout page's ship cards (Inventory
Ships) with their module slots in the order of each ship's mounts, and the two pages
(sector/Loadout And Research.json). The JSON files are the assets and are committed; run this
after changing the tables below:

    python3 tools/outfitting/make_loadout.py

Python 3 standard library only."""

import os

from make_shops import (ASSETS, DIM, PAGE_MANAGER, SLOT, TEXT, button, call, image, label, localized, rect, ref,
                        scene_json, sound, stat_row, stretch, text, value_text, write_template, STAT_ROWS)

LOADOUT = f"{PAGE_MANAGER}/Loadouts Page"
LOADOUT_CONTENT = f"{LOADOUT}/Panel/Content"
RESEARCH = f"{PAGE_MANAGER}/Research Page"
RESEARCH_CONTENT = f"{RESEARCH}/Panel/Content"
CARGO_SLOTS = 12

# Ship cards: the ship template's name, its slots in the order of the ship's mounts (W weapon,
# U utility, P upgrade, F fighter hangar), the missile and special-weapon limits.
SHIP_CARDS = [
    ("Ship1", "WWUP", 1, 1),
    ("Ship2", "WWUWUP", 2, 1),
    ("Ship3", "WWWWUUPF", 3, 2),
]
SLOT_FLAGS = {"W": "isWeaponSlot", "U": "isUtilitySlot", "P": "isUpgradeSlot", "F": "isFighterSlot"}
SLOT_LABELS = {"W": "SlotWeapon", "U": "SlotUtility", "P": "SlotUpgrade", "F": "SlotFighter"}

# Research lines: line key, label key, items (number, points required).
RESEARCH_LINES = [
    ("Laser", "LineLaser", [("2", 10), ("3", 25)]),
    ("Beam", "LineBeam", [("2", 10), ("3", 25), ("ATB", 35)]),
    ("Missile", "LineMissile", [("2", 10), ("3", 25), ("Serpent", 35)]),
    ("Utility", "LineUtility", [("2", 10), ("3", 20)]),
    ("Upgrade", "LineUpgrade", [("2", 10), ("3", 20)]),
    ("Fighter", "LineFighter", [("2", 15), ("3", 30)]),
    ("HyperDrive", "LineHyperDrive", [("2", 5), ("3", 15), ("4", 25)]),
    ("SensorRange", "LineSensorRange", [("2", 8), ("3", 20)]),
]
BUTTON_LISTS = {"Laser": "laserButtons", "Beam": "beamButtons", "Missile": "missileButtons",
                "Fighter": "fighterButtons", "Upgrade": "upgradeButtons", "Utility": "utilityButtons",
                "HyperDrive": "hyperDriveButtons", "SensorRange": "sensorRangeButtons"}


def slot_square(name, size, extra):
    return {"name": name, "components": [rect(size=(size, size)), image("sprites/ui/Panel", SLOT, sliced=True)]
            + extra}


# ---- ship cards --------------------------------------------------------------------------------

def ship_card(name, layout, max_missiles, max_sgw):
    """The module slots come first among the card's children: slot k stands for mount k."""
    size, gap = 100, 20
    per_row = 4
    slots, captions = [], []
    for i, kind in enumerate(layout):
        column, row = i % per_row, i // per_row
        x = (column - (per_row - 1) / 2) * (size + gap)
        y = 40 - row * (size + 64)
        slot = slot_square(f"Slot {i + 1}", size, [{"type": "InsideShipSlotInventory",
                                                   "fields": {SLOT_FLAGS[kind]: True}}])
        slot["components"][0] = rect(size=(size, size), pos=(x, y))
        slots.append(slot)
        captions.append(label(f"Caption {i + 1}", SLOT_LABELS[kind],
                              rect(size=(size + gap, 30), pos=(x, y - size / 2 - 18)), 20, "MiddleCenter", DIM,
                              table="Loadout"))
    picture = {"name": "Picture", "components": [rect(size=(240, 130), pos=(0, 190)),
                                                 {"type": "Image", "fields": {"sprite": f"sprites/ships/player/{name}",
                                                                              "preserveAspect": True,
                                                                              "raycastTarget": False}}]}
    return {"name": name,
            "components": [stretch(),
                           {"type": "ShipNameInventory", "fields": {
                               "shipController": {"template": f"Ships/Player/{name}"},
                               "maxMissiles": max_missiles, "maxSGW": max_sgw}}],
            "children": slots + captions + [picture]}


def write_ship_cards():
    path = os.path.join(ASSETS, "resources", "Inventory Ships", "Placeholder.json")
    if os.path.exists(path):
        os.remove(path)
    for name, layout, missiles, sgw in SHIP_CARDS:
        write_template(f"Inventory Ships/{name}", ship_card(name, layout, missiles, sgw))


# ---- pages -------------------------------------------------------------------------------------

def page(name, title_key, components, content, panel_extra=None):
    """A full-screen page of the page manager in the look of the others; `components` go on its
    content."""
    return {"name": name, "active": False,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                               "referenceResolution": [1920, 1080],
                                                               "matchWidthOrHeight": 0.5}},
                           {"type": "GraphicRaycaster"}],
            "children": [
                {"name": "Shade", "components": [stretch(), image(color=[2, 4, 10, 160])]},
                {"name": "Panel",
                 "components": [rect(size=(1680, 920)), image("sprites/ui/Panel", sliced=True)] + (panel_extra or []),
                 "children": [
                     {"name": "Header",
                      "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 72)),
                                     image("sprites/ui/PanelHeader", sliced=True)],
                      "children": [label("Title", title_key, stretch((-48, 0)), 34, "MiddleCenter", bold=True,
                                         table="UI")]},
                     {"name": "Content", "components": [stretch((-48, -120), (0, -36))] + components,
                      "children": content + [{"include": "sector/pages/Back.json"}]}]}]}


def loadout_info():
    """The module info panel of the loadout page: name, description, stats and the scrap button."""
    info = f"{LOADOUT_CONTENT}/Info"
    rows = []
    for prefix, key, maximum in STAT_ROWS:
        row = stat_row(prefix, key, maximum)
        row["children"][1]["components"][2]["fields"]["fillRect"] = ref(f"{info}/Stats/{prefix}/Slider/Fill Area/Fill")
        rows.append(row)
    return {"name": "Info", "active": False,
            "components": [rect((1, 0), (1, 1), (1, 0.5), (540, -90), (0, 45)),
                           image("sprites/ui/Panel", "#0d1624", sliced=True)],
            "children": [
                value_text("Name", rect((0, 1), (1, 1), (0.5, 1), (-40, 44), (0, -14)), 30),
                value_text("Description", rect((0, 1), (1, 1), (0.5, 1), (-40, 96), (0, -60)), 20, "UpperLeft", DIM),
                {"name": "Stats",
                 "components": [rect((0, 1), (1, 1), (0.5, 1), (-40, 360), (0, -160)),
                                {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childControlHeight": True,
                                                                           "childControlWidth": True,
                                                                           "childForceExpandHeight": False}}],
                 "children": rows},
                button("Scrap", "Scrap", rect((0.5, 0), (0.5, 0), (0.5, 0), (260, 64), (0, 20)),
                       [call(LOADOUT_CONTENT, "InventoryShipChange", "OnClickScrapButton")], table="Loadout",
                       active=False)]}


def scrap_popup():
    popup = f"{LOADOUT_CONTENT}/Scrap Popup"
    return {"name": "Scrap Popup", "active": False,
            "components": [rect(size=(720, 300)), image("sprites/ui/Panel", "#0d1624", sliced=True)],
            "children": [
                label("Question", "ScrapQuestion", rect((0, 1), (1, 1), (0.5, 1), (-40, 44), (0, -20)), 28,
                      "MiddleCenter", table="Loadout"),
                value_text("Module", rect((0, 1), (1, 1), (0.5, 1), (-40, 44), (0, -74)), 30, "MiddleCenter"),
                value_text("Message", rect((0, 1), (1, 1), (0.5, 1), (-40, 40), (0, -128)), 24, "MiddleCenter", DIM),
                button("Confirm", "ScrapConfirm", rect((0.5, 0), (0.5, 0), (0.5, 0), (240, 64), (-140, 24)),
                       [call(LOADOUT_CONTENT, "InventoryShipChange", "OnClickConfirmScrap")], table="Loadout"),
                button("Cancel", "ScrapCancel", rect((0.5, 0), (0.5, 0), (0.5, 0), (240, 64), (140, 24)),
                       [call(PAGE_MANAGER, "PageManager", "OpenClosePopup", ref(popup))], table="Loadout")]}


def cargo():
    """Icons sit six levels under the page's panel, their drag layer: icon, slot, Slots, Frame,
    Cargo, Content, Panel."""
    slots = [slot_square(f"CargoSlot{i}", 112, [{"type": "SlotInventory"}]) for i in range(1, CARGO_SLOTS + 1)]
    return {"name": "Cargo", "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (520, 700), (0, 0))],
            "children": [
                label("Title", "Cargo", rect((0, 1), (1, 1), (0.5, 1), (0, 44), (0, 0)), 28, "MiddleCenter",
                      table="Loadout"),
                {"name": "Frame", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, -60), (0, -30))],
                 "children": [{"name": "Slots",
                               "components": [rect(size=(496, 496)),
                                              {"type": "GridLayoutGroup", "fields": {
                                                  "cellSize": [112, 112], "spacing": [16, 16],
                                                  "constraint": "FixedColumnCount", "constraintCount": 4}}],
                               "children": slots}]}]}


def ships():
    """The three card holders; an icon in a card sits six levels under the panel too: icon, slot,
    card, holder, Ships, Content, Panel."""
    holders = [{"name": f"Ship{n}Slot", "components": [stretch(), {"type": "ShipSlotInventory"}]} for n in (1, 2, 3)]
    return {"name": "Ships", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (500, 600), (-10, -70))],
            "children": holders}


def ship_header():
    header = f"{LOADOUT_CONTENT}/Ship Header"
    return {"name": "Ship Header", "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (500, 140), (-10, 0))],
            "children": [
                value_text("Ship Name", rect((0.5, 1), (0.5, 1), (0.5, 1), (380, 48), (0, 0)), 32, "MiddleCenter"),
                {"name": "Prev", "active": False,
                 "components": [rect((0, 1), (0, 1), (0, 1), (72, 56), (0, 0)),
                                image("sprites/ui/Button", sliced=True),
                                {"type": "Button", "fields": {"onClick": [
                                    call(LOADOUT_CONTENT, "InventoryShipChange", "OnClickPrev")]}}],
                 "children": [{"name": "Label", "components": [stretch(), text("<", 34, "MiddleCenter", TEXT, True)]}]},
                {"name": "Next",
                 "components": [rect((1, 1), (1, 1), (1, 1), (72, 56), (0, 0)),
                                image("sprites/ui/Button", sliced=True),
                                {"type": "Button", "fields": {"onClick": [
                                    call(LOADOUT_CONTENT, "InventoryShipChange", "OnClickNext")]}}],
                 "children": [{"name": "Label", "components": [stretch(), text(">", 34, "MiddleCenter", TEXT, True)]}]},
                value_text("Missiles", rect((0, 0), (0.5, 0), (0.5, 0), (0, 36), (0, 40)), 22, "MiddleCenter", DIM),
                value_text("Special Weapons", rect((0.5, 0), (1, 0), (0.5, 0), (0, 36), (0, 40)), 22, "MiddleCenter",
                           DIM),
                label("Drag Hint", "DragHint", rect((0, 0), (1, 0), (0.5, 0), (0, 30), (0, 4)), 18, "MiddleCenter",
                      DIM, table="Loadout")]}


def commons_fields(root):
    info = f"{root}/Info"
    fields = {}
    for prefix, _, _ in STAT_ROWS:
        fields[f"{prefix}Txt"] = ref(f"{info}/Stats/{prefix}")
        fields[f"{prefix}Slider"] = ref(f"{info}/Stats/{prefix}/Slider")
    fields.update({"nameText": ref(f"{info}/Name"), "componentDescriptionTxt": ref(f"{info}/Description"),
                   "errorText": ref(f"{root}/Error"), "clickSound": ref(f"{root}/Click Sound"),
                   "disableOnOpen": ref(info), "loadoutsPage": ref(LOADOUT)})
    return fields


def loadout_page():
    root = LOADOUT_CONTENT
    controller = {"type": "InventoryShipChange", "fields": {
        "shipSlots": [ref(f"{root}/Ships/Ship{n}Slot") for n in (1, 2, 3)],
        "cargoSlots": ref(f"{root}/Cargo/Frame/Slots"),
        "prev": ref(f"{root}/Ship Header/Prev"), "next": ref(f"{root}/Ship Header/Next"),
        "shipNameText": ref(f"{root}/Ship Header/Ship Name"),
        "componentName": ref(f"{root}/Info/Name"),
        "emptyShip": ref(f"{root}/Empty Ship"),
        "maxMissileModulesText": ref(f"{root}/Ship Header/Missiles"),
        "maxSGWModulesText": ref(f"{root}/Ship Header/Special Weapons"),
        "maxMissileModulesLocalized": {"table": "Loadout", "key": "MissileModules"},
        "maxSGWModulesLocalized": {"table": "Loadout", "key": "SpecialWeaponModules"},
        "redColor": "#ff4040",
        "scrapButton": ref(f"{root}/Info/Scrap"), "scrapPopup": ref(f"{root}/Scrap Popup"),
        "scrapMessage": ref(f"{root}/Scrap Popup/Message"), "scrapModuleName": ref(f"{root}/Scrap Popup/Module"),
        "scrapThisModuleForLocalized": {"table": "Loadout", "key": "ScrapFor"},
        "descriptionNStats": ref(f"{root}/Info")}}
    content = [
        cargo(), ships(), ship_header(),
        dict(label("Empty Ship", "EmptyShip", rect(size=(520, 80), pos=(-10, -40)), 28, "MiddleCenter", DIM,
                   table="Loadout"), active=False),
        loadout_info(),
        # The refusal of an unresearched module.
        dict(label("Error", "ResearchFirst", rect((0.5, 0), (0.5, 0), (0.5, 0), (900, 40), (0, 76)), 24,
                   "MiddleCenter", "#ff8a8a", table="Loadout"), active=False),
        scrap_popup(),
        sound("Click Sound", "Sounds/Click"),
    ]
    return page("Loadouts Page", "TitleLoadouts",
                [{"type": "ComponentCommons", "fields": commons_fields(root)}, controller], content,
                panel_extra=[{"type": "AudioSource"}])


# ---- research ----------------------------------------------------------------------------------

def research_item(line, number, points, x, y):
    root = RESEARCH_CONTENT
    name = f"{line}{number}"
    return {"name": name,
            "components": [rect((0, 1), (0, 1), (0, 1), (230, 74), (x, y)),
                           image("sprites/ui/Button", sliced=True),
                           {"type": "Button", "fields": {"interactable": False, "onClick": [
                               call(f"{root}/Lines/{line}/{name}", "ResearchSubject", "GetResearchInfo")]}},
                           {"type": "ResearchSubject", "fields": {
                               "title": {"table": "Research", "key": f"Line{line}" if number.isdigit() else f"Item{name}"},
                               "key": line, "number": number, "pointsRequired": points,
                               "infoPanel": ref(f"{root}/Info/Descriptions/{name}")}}],
            "children": [{"name": "Label", "components": [stretch((-16, -8)),
                                                          text("", 18, "MiddleCenter", TEXT, False)]}]}


def research_lines():
    lines = []
    row_height = 82
    for i, (line, key, items) in enumerate(RESEARCH_LINES):
        children = [label("Line", key, rect((0, 1), (0, 1), (0, 1), (200, 74), (0, 0)), 24, "MiddleLeft", DIM,
                          table="Research")]
        for j, (number, points) in enumerate(items):
            children.append(research_item(line, number, points, 210 + j * 244, 0))
        lines.append({"name": line, "components": [rect((0, 1), (0, 1), (0, 1), (950, 74), (0, -i * row_height))],
                      "children": children})
    return {"name": "Lines", "components": [rect((0, 1), (0, 1), (0, 1), (950, 660), (0, -10))], "children": lines}


def research_info():
    root = RESEARCH_CONTENT
    descriptions = []
    for line, _, items in RESEARCH_LINES:
        for number, _ in items:
            name = f"{line}{number}"
            descriptions.append(dict(label(name, f"About{name}", stretch(), 22, "UpperLeft", DIM, table="Research"),
                                     active=False))
    return {"name": "Info", "active": False,
            "components": [rect((1, 1), (1, 1), (1, 1), (600, 560), (0, -10)),
                           image("sprites/ui/Panel", "#0d1624", sliced=True)],
            "children": [
                value_text("Title", rect((0, 1), (1, 1), (0.5, 1), (-40, 48), (0, -16)), 30, "MiddleCenter"),
                {"name": "Descriptions", "components": [rect((0, 1), (1, 1), (0.5, 1), (-48, 280), (0, -80))],
                 "children": descriptions},
                value_text("Duration", rect((0, 0), (1, 0), (0.5, 0), (-40, 40), (0, 110)), 26, "MiddleCenter"),
                {"name": "Start",
                 "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (300, 70), (0, 24)),
                                image("sprites/ui/Button", sliced=True),
                                {"type": "Button", "fields": {"onClick": [
                                    call(root, "Research", "ResearchTech")]}}],
                 "children": [value_text("Label", stretch(), 28, "MiddleCenter")]}]}


def research_page():
    root = RESEARCH_CONTENT
    fields = {BUTTON_LISTS[line]: [ref(f"{root}/Lines/{line}/{line}{number}") for number, _ in items]
              for line, _, items in RESEARCH_LINES}
    fields.update({
        "errorSound": ref(f"{root}/Error Sound"), "successSound": ref(f"{root}/Success Sound"),
        "researchButton": ref(f"{root}/Info/Start"), "researchButtonText": ref(f"{root}/Info/Start/Label"),
        "researchLocalized": {"table": "Research", "key": "Start"},
        "finishedLocalized": {"table": "Research", "key": "Finished"},
        "inProgressLocalized": {"table": "Research", "key": "InProgress"},
        "subjectTitle": ref(f"{root}/Info/Title"), "durationText": ref(f"{root}/Info/Duration"),
        "jumpsLocalized": {"table": "Research", "key": "Jumps"},
        "infoPanel": ref(f"{root}/Info"),
        "redDot": ref(f"{PAGE_MANAGER}/In Game Page/Navigation/Research/Red Dot")})
    content = [research_lines(), research_info(),
               label("Hint", "Hint", rect((1, 0), (1, 0), (1, 0), (600, 90), (0, 90)), 20, "UpperLeft", DIM,
                     table="Research"),
               sound("Error Sound", "Sounds/Error"), sound("Success Sound", "Sounds/Success")]
    return page("Research Page", "TitleResearch", [{"type": "Research", "fields": fields}], content)


def write_pages():
    scene_json.write(os.path.join(ASSETS, "sector", "Loadout And Research.json"),
                     {"objects": [research_page(), loadout_page()]})


if __name__ == "__main__":
    write_ship_cards()
    write_pages()
