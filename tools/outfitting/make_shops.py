"""Writes the station's shops as content: the module icon templates (InventoryComponents), the
ship cards (Ship Shop Prefabs), the station page's hub and the two shop pages. The JSON files are
the assets and are committed; run this after changing the tables below:

    python3 tools/outfitting/make_shops.py

Python 3 standard library only."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "sector"))
import scene_json  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
TEXT = "#e6f6ff"
DIM = "#8fa6bf"
SLOT = "#18263a"
PAGE_MANAGER = "Page Manager"

# Module icons: name (the module template's), folder of the module, tier, research key, name key,
# icon sprite.
MODULES = [
    ("Laser1", "WeaponMain/1", 1, "", "ModuleLaser", "Laser"),
    ("BeamLaser1", "WeaponMain/1", 1, "", "ModuleBeamLaser", "Beam"),
    ("Missile1", "WeaponMain/1", 1, "", "ModuleMissile", "Missile"),
    ("Hull Repair Beam1", "WeaponMain/1", 1, "", "ModuleHullRepairBeam", "RepairBeam"),
    ("DLaser1", "UtilityMain", 1, "", "ModuleDefenceLaser", "DefenceGun"),
    ("DBeamLaser1", "UtilityMain", 1, "", "ModuleDefenceBeam", "DefenceBeam"),
    ("Shield Booster1", "UtilityMain", 1, "", "ModuleShieldBooster", "ShieldBooster"),
    ("Energy Booster1", "UtilityMain", 1, "", "ModuleEnergyBooster", "EnergyCell"),
    ("Hull Booster1", "Upgrades", 1, "", "ModuleHullBooster", "HullPlating"),
    ("Speed Booster1", "Upgrades", 1, "", "ModuleSpeedBooster", "ThrusterBoost"),
    ("Shield Generator1", "Upgrades", 1, "", "ModuleShieldGenerator", "ShieldBooster"),
    ("Energy Generator1", "Upgrades", 1, "", "ModuleEnergyGenerator", "EnergyCell"),
    ("Hangar Bay Accelerator1", "Upgrades", 1, "", "ModuleHangarAccelerator", "HangarAccelerator"),
    ("Laser2", "WeaponMain/2", 2, "Laser2Unlocked", "ModuleLaser", "Laser"),
    ("BeamLaser2", "WeaponMain/2", 2, "Beam2Unlocked", "ModuleBeamLaser", "Beam"),
    ("Missile2", "WeaponMain/2", 2, "Missile2Unlocked", "ModuleMissile", "Missile"),
    ("Shield Repair Beam1", "WeaponMain/2", 2, "Beam2Unlocked", "ModuleShieldRepairBeam", "RepairBeam"),
    ("Tractor Beam1", "WeaponMain/2", 2, "Beam2Unlocked", "ModuleTractorBeam", "TractorBeam"),
    ("DLaser2", "UtilityMain", 2, "Utility2Unlocked", "ModuleDefenceLaser", "DefenceGun"),
    ("DBeamLaser2", "UtilityMain", 2, "Utility2Unlocked", "ModuleDefenceBeam", "DefenceBeam"),
    ("Laser3", "WeaponMain/3", 3, "Laser3Unlocked", "ModuleLaser", "HeavyLaser"),
    ("BeamLaser3", "WeaponMain/3", 3, "Beam3Unlocked", "ModuleBeamLaser", "Beam"),
    ("Missile3", "WeaponMain/3", 3, "Missile3Unlocked", "ModuleMissile", "Missile"),
    ("DChaff", "UtilityMain", 3, "Utility3Unlocked", "ModuleChaff", "DefenceGun"),
    ("Laser4", "WeaponMain/4", 4, "Laser3Unlocked", "ModuleLaser", "BurstLaser"),
    ("MissileSerpent", "WeaponMain/4", 4, "MissileSerpentUnlocked", "ModuleSerpentMissile", "SerpentMissile"),
    ("Advanced Tractor Beam", "WeaponMain/4", 4, "BeamATBUnlocked", "ModuleAdvancedTractorBeam", "AdvancedTractorBeam"),
]

# Fighter modules: the icon's name is the player fighter's, which the hangar launches by name.
FIGHTER_MODULES = [
    ("Player Fighter1", "Ships/Player/Player Fighter1", 1, "", "ModuleFighter", "FighterHangar"),
    ("Player Fighter2", "Ships/Player/Player Fighter2", 2, "Fighter2Unlocked", "ModuleFighter", "FighterHangar"),
    ("Player Fighter3", "Ships/Player/Player Fighter3", 3, "Fighter3Unlocked", "ModuleFighter", "FighterHangar"),
    ("Player Striker1", "Ships/Player/Player Striker1", 1, "", "ModuleStriker", "FighterHangar"),
    ("Player Striker2", "Ships/Player/Player Striker2", 2, "Fighter2Unlocked", "ModuleStriker", "FighterHangar"),
    ("Player Striker3", "Ships/Player/Player Striker3", 3, "Fighter3Unlocked", "ModuleStriker", "FighterHangar"),
]

# Ship cards: the ship template's name, its card class, the offering stations.
SHIP_CARDS = [
    ("Ship1", 1, (True, True, True)),
    ("Ship2", 2, (True, True, True)),
    ("Ship3", 3, (True, True, True)),
]

# The module info panel's rows: field prefix, label key, slider maximum.
STAT_ROWS = [
    ("energyDamage", "StatEnergyDamage", 10),
    ("hullDamage", "StatHullDamage", 40),
    ("shieldDamage", "StatShieldDamage", 40),
    ("missileHull", "StatMissileHull", 10),
    ("speed", "StatSpeed", 60),
    ("shipHull", "StatFighterHull", 100),
    ("rotationSpeed", "StatTurnRate", 6),
    ("range", "StatRange", 250),
    ("shieldRepair", "StatShieldRepair", 40),
    ("hullRepair", "StatHullRepair", 40),
    ("rechargeTime", "StatRecharge", 8),
    ("shieldBoost", "StatShieldBoost", 100),
    ("energyBoost", "StatEnergyBoost", 100),
    ("maxShips", "StatFighters", 6),
    ("hullBoost", "StatHullBoost", 100),
    ("speedBoost", "StatSpeedBoost", 50),
    ("hangarBayAcc", "StatHangarAcc", 50),
    ("shieldRegen", "StatShieldRegen", 100),
    ("energyRegen", "StatEnergyRegen", 100),
    ("buildTime", "StatBuildTime", 20),
    ("missileHullDamage", "StatMissileDamage", 20),
    ("energyUsage", "StatEnergyUse", 20),
]


# ---- building blocks ---------------------------------------------------------------------------

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    anchor_max = anchor_max or anchor_min
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "sizeDelta": list(size),
                                                "anchoredPosition": list(pos)}}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), (0.5, 0.5), inset, pos)


def image(sprite=None, color="#ffffff", sliced=False, raycast=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["imageType"] = "Sliced"
        fields["border"] = {"left": 12, "bottom": 12, "right": 12, "top": 12}
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value="", size=24, align="MiddleLeft", color=TEXT, bold=False, wrap=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "bold": bold, "alignment": align,
                                       "color": color, "wrap": wrap, "raycastTarget": False}}


def localized(table, key):
    return {"type": "LocalizeStringEvent", "fields": {"stringReference": {"table": table, "key": key}}}


def label(name, key, rect_component, size=24, align="MiddleLeft", color=TEXT, bold=False, table="Shop"):
    return {"name": name, "components": [rect_component, text("", size, align, color, bold), localized(table, key)]}


def value_text(name, rect_component, size=24, align="MiddleLeft", color=TEXT, active=True):
    obj = {"name": name, "components": [rect_component, text("", size, align, color)]}
    if not active:
        obj["active"] = False
    return obj


def sound(name, clip):
    return {"name": name, "components": [{"type": "AudioSource", "fields": {"clip": clip}}]}


def ref(path):
    return {"ref": path}


def call(target, component, method, argument=None):
    c = {"target": ref(target), "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, key, rect_component, on_click, table="Shop", active=True, extra=None):
    obj = {"name": name,
           "components": [rect_component, image("sprites/ui/Button", sliced=True),
                          {"type": "Button", "fields": {"onClick": on_click}}] + (extra or []),
           "children": [label("Label", key, stretch(), 26, "MiddleCenter", table=table)]}
    if not active:
        obj["active"] = False
    return obj


def page(name, title_key, content):
    """A full-screen page of the page manager, in the look of the others; closing it makes the
    loadout page rebuild from the store."""
    return {"name": name, "active": False,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10}},
                           {"type": "UpdateInventory", "fields": {"loadoutsPage": ref(f"{PAGE_MANAGER}/Loadouts Page")}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                               "referenceResolution": [1920, 1080],
                                                               "matchWidthOrHeight": 0.5}},
                           {"type": "GraphicRaycaster"}],
            "children": [
                {"name": "Shade", "components": [stretch(), image(color=[2, 4, 10, 160])]},
                {"name": "Panel",
                 "components": [rect(size=(1680, 920)), image("sprites/ui/Panel", sliced=True)],
                 "children": [
                     {"name": "Header",
                      "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 72)),
                                     image("sprites/ui/PanelHeader", sliced=True)],
                      "children": [label("Title", title_key, stretch((-48, 0)), 34, "MiddleCenter", bold=True)]},
                     {"name": "Content", "components": [stretch((-48, -120), (0, -36))], "children": content}]}]}


def grid(name, columns, cell, spacing, size, pos, children, extra=None):
    return {"name": name,
            "components": [rect(size=size, pos=pos),
                           {"type": "GridLayoutGroup", "fields": {"cellSize": [cell, cell], "spacing": [spacing, spacing],
                                                                  "constraint": "FixedColumnCount",
                                                                  "constraintCount": columns}}] + (extra or []),
            "children": children}


def slot_background(name, components=None):
    return {"name": name, "components": [{"type": "RectTransform"}, image("sprites/ui/Panel", SLOT, sliced=True)]
            + (components or [])}


# ---- module icons ------------------------------------------------------------------------------

def module_kinds(name, prefab, tier):
    """The drag component's kind flags: by the module's folder; missiles by name; the tier-4
    weapons (player carriers only) are the special weapons."""
    if prefab.startswith("Ships/"):
        return {"isFighter": True}
    if prefab.startswith("UtilityMain"):
        return {"isUtility": True}
    if prefab.startswith("Upgrades"):
        return {"isUpgrade": True}
    kinds = {"isWeapon": tier < 4, "isSGW": tier == 4}
    if "Missile" in name:
        kinds["isMissile"] = True
    return {k: v for k, v in kinds.items() if v}


def module_icon(name, prefab, tier, research, name_key, sprite):
    drag = dict(module_kinds(name, prefab, tier), audioSuccess="Sounds/Success", audioFailure="Sounds/Error")
    return {"name": name,
            "components": [rect(size=(88, 88)), image(f"sprites/ui/modules/{sprite}"),
                           {"type": "Selectable", "fields": {"transition": "None"}},
                           {"type": "ComponentStats", "fields": {
                               "componentName": {"table": "Shop", "key": name_key},
                               "mainPrefab": {"template": prefab},
                               "number": tier, "researchKey": research,
                               "buyComponent": {"table": "Shop", "key": "Buy"},
                               "sellComponent": {"table": "Shop", "key": "Sell"}}},
                           {"type": "CanvasGroup"},
                           {"type": "DragDrop", "fields": drag}],
            "children": [{"name": "Numeral",
                          "components": [rect((1, 1), (1, 1), (1, 1), (48, 30), (-2, -2)),
                                         text("", 22, "UpperRight", "#ffe680", True)]}]}


def write_modules():
    for folder in ("1", "2", "3", "4", "Fighter Modules"):
        path = os.path.join(ASSETS, "resources", "InventoryComponents", folder, "Placeholder.json")
        if os.path.exists(path):
            os.remove(path)
    for name, folder, tier, research, key, sprite in MODULES:
        write_template(f"InventoryComponents/{tier}/{name}",
                       module_icon(name, f"{folder}/{name}", tier, research, key, sprite))
    for name, prefab, tier, research, key, sprite in FIGHTER_MODULES:
        write_template(f"InventoryComponents/Fighter Modules/{name}",
                       module_icon(name, prefab, tier, research, key, sprite))


# ---- ship cards --------------------------------------------------------------------------------

def ship_card(name, ship_class, stations):
    f1, f2, pirate = stations
    return {"name": name,
            "components": [rect(size=(230, 170)), image("sprites/ui/Panel", SLOT, sliced=True),
                           {"type": "Button", "fields": {"onClick": [{"target": ref(""), "component": "BuyShipStats",
                                                                      "method": "OnClickAShip"}]}},
                           {"type": "BuyShipStats", "fields": {
                               "shipMainPrefab": {"template": f"Ships/Player/{name}"},
                               "localizedTexts": "LocalizedTexts/Shared", "shipClass": ship_class,
                               "canSpawnInF1Station": f1, "canSpawnInF2Station": f2,
                               "canSpawnInPirateStation": pirate}}],
            "children": [
                {"name": "Picture", "components": [rect(size=(190, 104), pos=(0, 16)),
                                                   {"type": "Image", "fields": {"sprite": f"sprites/ships/player/{name}",
                                                                                "preserveAspect": True,
                                                                                "raycastTarget": False}}]},
                label("Class", f"ShipClass{ship_class}", rect((0, 0), (1, 0), (0.5, 0), (-16, 40), (0, 6)), 22,
                      "MiddleCenter", DIM)]}


def write_ship_cards():
    path = os.path.join(ASSETS, "resources", "Ship Shop Prefabs", "Placeholder.json")
    if os.path.exists(path):
        os.remove(path)
    for name, ship_class, stations in SHIP_CARDS:
        write_template(f"Ship Shop Prefabs/{name}", ship_card(name, ship_class, stations))


def write_template(resource, obj):
    path = os.path.join(ASSETS, "resources", resource + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    body = scene_json._object(obj, 0) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)


# ---- the station hub ---------------------------------------------------------------------------

def write_station_hub():
    shops = PAGE_MANAGER
    content = [
        label("Welcome", "StationWelcome", rect(size=(1200, 60), pos=(0, 250)), 30, "MiddleCenter"),
        button("Module Shop", "ModuleShop", rect(size=(420, 84), pos=(-460, 60)),
               [call(shops, "PageManager", "GoToSelectedPage", ref(f"{PAGE_MANAGER}/Module Shop Page"))]),
        button("Ship Shop", "ShipShop", rect(size=(420, 84), pos=(0, 60)),
               [call(shops, "PageManager", "GoToSelectedPage", ref(f"{PAGE_MANAGER}/Ship Shop Page"))]),
        button("Job Board", "JobBoard", rect(size=(420, 84), pos=(460, 60)),
               [call(shops, "PageManager", "GoToSelectedPage", ref(f"{PAGE_MANAGER}/Job Board Page"))],
               table="Missions"),
    ]
    scene_json.write(os.path.join(ASSETS, "sector", "pages", "Station Hub.json"), {"objects": content})


def back_to_station(pos):
    return button("Back", "Back", rect((0.5, 0), (0.5, 0), (0.5, 0), (220, 64), pos),
                  [call(PAGE_MANAGER, "PageManager", "GoToSelectedPage", ref(f"{PAGE_MANAGER}/Station Page"))],
                  table="Shell")


# ---- the module shop ---------------------------------------------------------------------------

MODULE_SHOP = f"{PAGE_MANAGER}/Module Shop Page/Panel/Content/Shop"


def stat_row(prefix, key, maximum):
    row = f"{MODULE_SHOP}/Info/Stats/{prefix}"
    return {"name": prefix, "active": False,
            "components": [rect(size=(600, 34)), {"type": "LayoutElement", "fields": {"preferredHeight": 34}}],
            "children": [
                label("Label", key, rect((0, 0.5), (0, 0.5), (0, 0.5), (230, 34), (0, 0)), 22, color=DIM),
                {"name": "Slider",
                 "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (260, 18), (236, 0)),
                                image("sprites/ui/SliderTrack", raycast=False),
                                {"type": "Slider", "fields": {"fillRect": ref(f"{row}/Slider/Fill Area/Fill"),
                                                              "minValue": 0, "maxValue": maximum, "value": 0,
                                                              "interactable": False}}],
                 "children": [{"name": "Fill Area", "components": [stretch((-4, -4))],
                               "children": [{"name": "Fill",
                                             "components": [stretch(), image("sprites/ui/SliderFill",
                                                                             raycast=False)]}]}]},
                value_text("Value", rect((1, 0.5), (1, 0.5), (1, 0.5), (96, 34), (0, 0)), 22, "MiddleRight")]}


def price_line(name, key, y, inset):
    """A price: the number's own object carries its label, so hiding the number hides the line."""
    return {"name": name, "components": [rect((0, 1), (1, 1), (0.5, 1), (inset, 34), (0, y)),
                                         text("", 26, "MiddleRight")],
            "children": [label("Label", key, rect((0, 0.5), (0, 0.5), (0, 0.5), (300, 34)), 24, color=DIM)]}


def module_info():
    info = f"{MODULE_SHOP}/Info"
    price_row = lambda name, key, y: price_line(name, key, y, 0)  # noqa: E731
    return {"name": "Info", "active": False,
            "components": [rect((1, 0), (1, 1), (1, 0.5), (640, -90), (0, 45)),
                           image("sprites/ui/Panel", "#0d1624", sliced=True)],
            "children": [
                value_text("Name", rect((0, 1), (1, 1), (0.5, 1), (-40, 44), (0, -14)), 30),
                value_text("Description", rect((0, 1), (1, 1), (0.5, 1), (-40, 96), (0, -60)), 20, "UpperLeft", DIM),
                {"name": "Stats",
                 "components": [rect((0, 1), (1, 1), (0.5, 1), (-40, 320), (0, -160)),
                                {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childControlHeight": True,
                                                                           "childControlWidth": True,
                                                                           "childForceExpandHeight": False}}],
                 "children": [stat_row(p, k, m) for p, k, m in STAT_ROWS]},
                {"name": "Prices", "components": [rect((0, 0), (1, 0), (0.5, 0), (-40, 112), (0, 104))],
                 "children": [price_row("List Price", "ListPrice", 0), price_row("Discount", "Discount", -38),
                              price_row("Final Price", "FinalPrice", -76)]},
                {"name": "Action Row", "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (300, 70), (-140, 20))],
                 "children": [
                     {"name": "Action",
                      "components": [stretch(), image("sprites/ui/Button", sliced=True),
                                     {"type": "Button", "fields": {"onClick": [
                                         call(f"{info}/Action Row/Action", "BuyComponentButton", "OnClickBuyWeapon")]}},
                                     {"type": "BuyComponentButton", "fields": {
                                         "componentSlotsParent": ref(f"{MODULE_SHOP}/Cargo/Slots"),
                                         "errorMessage": ref(f"{info}/Error"),
                                         "successSound": ref(f"{MODULE_SHOP}/Success Sound"),
                                         "errorSound": ref(f"{MODULE_SHOP}/Error Sound"),
                                         "disableOnSell": ref(info),
                                         "localizedTexts": "LocalizedTexts/Shared",
                                         "loadoutRedDot": ref(f"{PAGE_MANAGER}/In Game Page/Sector Extras/Loadout Red Dot"),
                                         "doubleClickToggle": ref(f"{MODULE_SHOP}/Double Press")}}],
                      "children": [value_text("Label", stretch(), 28, "MiddleCenter")]}]},
                dict(label("Hangar Note", "HangarNote", rect((0, 0), (1, 0), (0.5, 0), (-300, 70), (140, 20)), 20,
                           color="#ffb070"), active=False),
                dict(label("Research Note", "ResearchNote", rect((0, 0), (1, 0), (0.5, 0), (-300, 70), (140, 20)),
                           20, color="#ffb070"), active=False),
                value_text("Error", rect((0, 0), (1, 0), (0.5, 0), (-40, 40), (0, 222)), 22, "MiddleCenter",
                           "#ff8a8a", active=False)]}


def module_shop_page():
    # The stock's icons copy their places' positions when the stock is made, before any layout
    # pass, so the places stand where they are written.
    places = [dict(slot_background(f"Place {i + 1}"),
                   components=[rect(size=(96, 96), pos=(-260 + 104 * (i % 6), 208 - 104 * (i // 6))),
                               image("sprites/ui/Panel", SLOT, sliced=True, raycast=False)])
              for i in range(30)]
    cargo = [slot_background(f"CargoSlot{i + 1}", [{"type": "SlotInventory"}]) for i in range(12)]
    stock_area = {"name": "Stock Area", "components": [rect((0, 1), (0, 1), (0, 1), (616, 560), (0, 0))],
                  "children": [
                      label("Title", "StationStock", rect((0, 1), (1, 1), (0.5, 1), (0, 40)), 26, bold=True),
                      {"name": "Places", "components": [rect(size=(616, 512), pos=(0, -24))], "children": places},
                      {"name": "Stock", "components": [rect(size=(616, 512), pos=(0, -24)),
                                                       {"type": "ShopComponentSpawner",
                                                        "fields": {"spawnSlotsParent": ref(f"{MODULE_SHOP}/Stock Area/Places")}}]}]}
    cargo_area = {"name": "Cargo", "components": [rect((0, 1), (0, 1), (0, 1), (304, 460), (660, 0))],
                  "children": [
                      label("Title", "CargoHold", rect((0, 1), (1, 1), (0.5, 1), (0, 40)), 26, bold=True),
                      grid("Slots", 3, 96, 8, (304, 408), (0, -24), cargo)]}
    rows = {}
    for prefix, _, _ in STAT_ROWS:
        rows[f"{prefix}Txt"] = ref(f"{MODULE_SHOP}/Info/Stats/{prefix}")
        rows[f"{prefix}Slider"] = ref(f"{MODULE_SHOP}/Info/Stats/{prefix}/Slider")
    info = f"{MODULE_SHOP}/Info"
    commons = {"type": "ComponentCommons", "fields": dict(rows, **{
        "actualPriceText": ref(f"{info}/Prices/List Price"),
        "nameText": ref(f"{info}/Name"),
        "discountText": ref(f"{info}/Prices/Discount"),
        "finalPriceText": ref(f"{info}/Prices/Final Price"),
        "buyOrSellComponentText": ref(f"{info}/Action Row/Action/Label"),
        "componentDescriptionTxt": ref(f"{info}/Description"),
        "buyButton": ref(f"{info}/Action Row/Action"),
        "clickSound": ref(f"{MODULE_SHOP}/Click Sound"),
        "disableOnOpen": ref(info),
        "youDontHaveAShipWithHangar": ref(f"{info}/Hangar Note"),
        "completeRelevantResearchFirst": ref(f"{info}/Research Note"),
        "loadoutsPage": ref(f"{PAGE_MANAGER}/Loadouts Page")})}
    toggle = {"name": "Double Press",
              "components": [rect((0, 0), (0, 0), (0, 0), (560, 48), (0, 0)),
                             {"type": "Toggle", "fields": {"isOn": False,
                                                           "graphic": ref(f"{MODULE_SHOP}/Double Press/Box/Check"),
                                                           "targetGraphic": ref(f"{MODULE_SHOP}/Double Press/Box"),
                                                           "onValueChanged": [call(f"{info}/Action Row/Action",
                                                                                   "BuyComponentButton",
                                                                                   "DoubleClickToBuySell")]}}],
              "children": [
                  {"name": "Box", "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (40, 40), (0, 0)),
                                                 image("sprites/ui/Toggle")],
                   "children": [{"name": "Check", "components": [stretch(), image("sprites/ui/CheckMark",
                                                                                  raycast=False)]}]},
                  label("Label", "DoublePress", rect((0, 0.5), (0, 0.5), (0, 0.5), (500, 40), (54, 0)), 22)]}
    shop = {"name": "Shop", "components": [stretch(), commons],
            "children": [stock_area, cargo_area, module_info(), toggle, back_to_station((0, 0)),
                         sound("Click Sound", "Sounds/Click"), sound("Success Sound", "Sounds/Success"),
                         sound("Error Sound", "Sounds/Error")]}
    return page("Module Shop Page", "TitleModuleShop", [shop])


# ---- the ship shop -----------------------------------------------------------------------------

SHIP_SHOP = f"{PAGE_MANAGER}/Ship Shop Page/Panel/Content/Shop"


def ship_info():
    middle = f"{SHIP_SHOP}/Info/Panel Middle"
    value_rows = [("Hull", "ShipHull"), ("Shield", "ShipShield"), ("Energy", "ShipEnergy"), ("Speed", "ShipSpeed"),
                  ("Weapon Slots", "ShipWeaponSlots"), ("Utility Slots", "ShipUtilitySlots"),
                  ("Missile Modules", "ShipMissileModules"), ("SGW Modules", "ShipSGWModules"),
                  ("Fighter Modules", "ShipFighterModules"), ("Class", "ShipClass")]

    def row(name, key, y, value_size=24):
        return {"name": name, "components": [rect((0, 1), (1, 1), (0.5, 1), (-40, 34), (0, y))],
                "children": [label("Label", key, rect((0, 0.5), (0, 0.5), (0, 0.5), (300, 34)), 22, color=DIM),
                             value_text("Value", rect((1, 0.5), (1, 0.5), (1, 0.5), (220, 34)), value_size,
                                        "MiddleRight")]}

    rows = [row(name, key, -70 - 36 * i) for i, (name, key) in enumerate(value_rows)]
    prices = [price_line("List Price", "ListPrice", -450, -40), price_line("Discount", "Discount", -488, -40),
              price_line("Final Price", "FinalPrice", -526, -40)]
    buy = {"name": "Buy Row", "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (320, 70), (0, 20))],
           "children": [
               {"name": "Buy",
                "components": [stretch(), image("sprites/ui/Button", sliced=True),
                               {"type": "Button", "fields": {"onClick": [call(f"{middle}/Buy Row/Buy", "BuyShipButton",
                                                                               "OnClickBuyShip")]}},
                               {"type": "BuyShipButton", "fields": {
                                   "shipPrefabs": [{"template": "Ships/Player/Ship1"}, {"template": "Ships/Player/Ship2"},
                                                   {"template": "Ships/Player/Ship3"}],
                                   "freighterPrefabs": [{"template": "Ships/Escort/F1 Escort Freighter"},
                                                        {"template": "Ships/Escort/F2 Escort Freighter"},
                                                        {"template": "Ships/Escort/P Escort Freighter"}],
                                   "inventoryPage": ref(f"{PAGE_MANAGER}/Loadouts Page"),
                                   "ShipSlotsParentSell": ref(f"{SHIP_SHOP}/Fleet/Frame/Places"),
                                   "inventorySlotParent": ref(f"{MODULE_SHOP}/Cargo/Slots"),
                                   "errorMessage": ref(f"{SHIP_SHOP}/Error"),
                                   "successSound": ref(f"{SHIP_SHOP}/Success Sound"),
                                   "errorSound": ref(f"{SHIP_SHOP}/Error Sound"),
                                   "localizedTexts": "LocalizedTexts/Shared",
                                   "shipSelection": ref(PAGE_MANAGER), "stationSpawner": ref("Sector")}}],
                "children": [value_text("Label", stretch(), 28, "MiddleCenter")]}]}
    middle_panel = {"name": "Panel Middle", "active": False, "components": [stretch()],
                    "children": [value_text("Name", rect((0, 1), (1, 1), (0.5, 1), (-40, 48), (0, -14)), 32)]
                    + rows + prices + [buy]}
    return {"name": "Info", "components": [rect((1, 0), (1, 1), (1, 0.5), (600, -90), (0, 45)),
                                           image("sprites/ui/Panel", "#0d1624", sliced=True)],
            "children": [middle_panel]}


def ship_shop_page():
    places = [{"name": f"Place {i + 1}", "components": [rect(size=(240, 180), pos=(-375 + 250 * i, 0)),
                                                        image("sprites/ui/Panel", "#101b2b", sliced=True,
                                                              raycast=False)]}
              for i in range(4)]
    station = {"name": "Station Ships", "components": [rect((0, 1), (0, 1), (0, 1), (1000, 300), (0, 0))],
               "children": [label("Title", "StationShips", rect((0, 1), (1, 1), (0.5, 1), (0, 40)), 26, bold=True),
                            {"name": "Places", "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (1000, 200), (0, 30))],
                             "children": places}]}
    fleet_places = [{"name": f"Ship{i + 1}Slot", "components": [rect(size=(240, 180), pos=(-250 + 250 * i, 0)),
                                                                 image("sprites/ui/Panel", "#101b2b", sliced=True,
                                                                       raycast=False)]}
                    for i in range(3)]
    fleet = {"name": "Fleet", "components": [rect((0, 1), (0, 1), (0, 1), (1000, 300), (0, -330))],
             "children": [{"name": "Frame", "components": [stretch()],
                           "children": [label("Title", "YourFleet", rect((0, 1), (1, 1), (0.5, 1), (0, 40)), 26,
                                              bold=True),
                                        {"name": "Places",
                                         "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (750, 200), (-125, 30))],
                                         "children": fleet_places}]}]}
    middle = f"{SHIP_SHOP}/Info/Panel Middle"
    commons = {"type": "ShipCommons", "fields": {
        "hullValueText": ref(f"{middle}/Hull/Value"), "shieldValueText": ref(f"{middle}/Shield/Value"),
        "energyValueText": ref(f"{middle}/Energy/Value"), "speedValueText": ref(f"{middle}/Speed/Value"),
        "weaponSlotsText": ref(f"{middle}/Weapon Slots/Value"),
        "utilitySlotsText": ref(f"{middle}/Utility Slots/Value"), "shipNameText": ref(f"{middle}/Name"),
        "actualPriceText": ref(f"{middle}/List Price"), "finalPriceText": ref(f"{middle}/Final Price"),
        "discountText": ref(f"{middle}/Discount"), "buyOrSellShipText": ref(f"{middle}/Buy Row/Buy/Label"),
        "shipClassText": ref(f"{middle}/Class/Value"),
        "maxMissileModulesText": ref(f"{middle}/Missile Modules/Value"),
        "maxSGWModulesText": ref(f"{middle}/SGW Modules/Value"),
        "maxFighterModulesText": ref(f"{middle}/Fighter Modules/Value"),
        "buyShipButton": ref(f"{middle}/Buy Row/Buy"), "disableOnOpenSell": ref(middle),
        "borderSelection": ref(f"{SHIP_SHOP}/Border"), "clickSound": ref(f"{SHIP_SHOP}/Click Sound"),
        "spawnLocationBuild": [ref(f"{SHIP_SHOP}/Station Ships/Places/Place {i + 1}") for i in range(4)],
        "spawnLocationSell": [ref(f"{SHIP_SHOP}/Fleet/Frame/Places/Ship{i + 1}Slot") for i in range(3)],
        "allPlayerShips": [{"template": f"Ship Shop Prefabs/{name}"} for name, _, _ in SHIP_CARDS],
        "errorMessage": ref(f"{SHIP_SHOP}/Error"),
        "requireFriendlyReputation": {"table": "Shop", "key": "RequireFriendlyReputation"},
        "requireAlliedReputation": {"table": "Shop", "key": "RequireAlliedReputation"}}}
    border = {"name": "Border", "components": [rect(size=(244, 184)),
                                               {"type": "Image", "enabled": False,
                                                "fields": {"sprite": "sprites/ui/SelectionBox", "imageType": "Sliced",
                                                           "border": {"left": 12, "bottom": 12, "right": 12, "top": 12},
                                                           "color": "#00f3ff", "raycastTarget": False}}]}
    shop = {"name": "Shop", "components": [stretch(), commons],
            "children": [station, fleet, ship_info(),
                         value_text("Error", rect((0, 0), (0, 0), (0, 0), (1000, 40), (0, 76)), 24, "MiddleCenter",
                                    "#ff8a8a", active=False),
                         border, back_to_station((-316, 0)),
                         sound("Click Sound", "Sounds/Click"), sound("Success Sound", "Sounds/Success"),
                         sound("Error Sound", "Sounds/Error")]}
    return page("Ship Shop Page", "TitleShipShop", [shop])


def write_pages():
    scene_json.write(os.path.join(ASSETS, "sector", "Station Shops.json"),
                     {"objects": [module_shop_page(), ship_shop_page()]})


if __name__ == "__main__":
    write_modules()
    write_ship_cards()
    write_station_hub()
    write_pages()
