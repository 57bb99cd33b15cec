"""Writes the missions' content: the job board's offer cards (Job Board), the missions page's panels
(Missions), the map's marks (Map), the job board page, the missions page, and the mission
controller with its mission kinds and its messages. The JSON files are the assets and are
committed; run this after changing the tables below:

    python3 tools/galaxy/make_missions.py

Python 3 standard library only."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "sector"))
sys.path.insert(0, os.path.join(ROOT, "tools", "outfitting"))
import scene_json  # noqa: E402
from make_shops import (ASSETS, DIM, PAGE_MANAGER, TEXT, back_to_station, button, call, image, label,  # noqa: E402
                        page, rect, ref, sound, stretch, text, value_text, write_template)

TABLE = "Missions"
GOLD = "#ffe680"
ERROR = "#ff8a8a"
MAP_LAYER = 17

# The kinds: enumeration name, template file name, title key, description key, icon sprite.
KINDS = [
    ("Intercept", "Intercept", "KindIntercept", "DescIntercept", "sprites/ui/icons/Attack"),
    ("Escort", "Escort", "KindEscort", "DescEscort", "sprites/ui/icons/Cargo"),
    ("Defend", "Defend", "KindDefend", "DescDefend", "sprites/ui/icons/Defence"),
    ("PirateHunt", "Pirate Hunt", "KindPirateHunt", "DescPirateHunt", "sprites/ui/factions/Pirate"),
]
# How often each kind is dealt: the board draws its templates uniformly, and an escort card leaves
# the list once dealt, so one escort template is the most the list may hold.
DEAL_LIST = ["Intercept", "Intercept", "Escort", "Defend", "Defend", "Pirate Hunt", "Pirate Hunt"]

JOB_BOARD = f"{PAGE_MANAGER}/Job Board Page/Panel/Content"
BOARD = f"{JOB_BOARD}/Board"
OFFER = f"{JOB_BOARD}/Offer"
MISSIONS = f"{PAGE_MANAGER}/Missions Page/Panel/Content/Missions"
CONTROLLER = "Mission Controller"
MESSAGES = "Mission Canvas"
MAP_NODES = f"{PAGE_MANAGER}/Map Page/Map View/Map Plane/Map Nodes"
MODULE_SHOP_TOGGLE = f"{PAGE_MANAGER}/Module Shop Page/Panel/Content/Shop/Double Press"

# Above the page's back button, which stands at the bottom in the middle.
CARD_SIZE = (760, 110)
CARD_PLACES = [270, 146, 22, -102, -226]
PANEL_SIZE = (640, 110)
PANEL_PLACES = [(-380, 270), (-380, 146), (-380, 22), (-380, -102), (-380, -226)]


def localized_field(key, table=TABLE):
    return {"table": table, "key": key}


def difficulty_names():
    return {"easy": localized_field("Easy"), "normal": localized_field("Normal"), "hard": localized_field("Hard")}


def kind_descriptions():
    return {"pirateHuntDesc": localized_field("DescPirateHunt"), "defendStationDesc": localized_field("DescDefend"),
            "interceptDesc": localized_field("DescIntercept"), "escortDesc": localized_field("DescEscort")}


def kind_names(prefix=""):
    return {"pirateHuntLocalized": localized_field("KindPirateHunt"), "defendLocalized": localized_field("KindDefend"),
            "interceptLocalized": localized_field("KindIntercept"), "escortLocalized": localized_field("KindEscort")}


# ---- offer cards and mission panels ------------------------------------------------------------

def card(kind, file_name, title_key, icon):
    """An offer card of the job board; it starts when the board deals it."""
    fields = {"mission": kind, "rewardTxt": ref("Reward/Value"), "localizedTexts": "LocalizedTexts/Shared"}
    fields.update(difficulty_names())
    return {"name": f"{file_name} Card", "active": False,
            "components": [rect(size=CARD_SIZE), image("sprites/ui/Panel", sliced=True),
                           {"type": "Button", "fields": {"onClick": [
                               {"target": ref(""), "component": "MissionGen", "method": "ShowMissionInfo"}]}},
                           {"type": "MissionGen", "fields": fields}],
            "children": [
                {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (84, 84), (22, 0)),
                                                {"type": "Image", "fields": {"sprite": icon, "preserveAspect": True,
                                                                             "raycastTarget": False}}]},
                label("Title", title_key, rect((0, 0.5), (1, 0.5), (0, 0.5), (-360, 50), (126, 0)), 30, bold=True,
                      table=TABLE),
                {"name": "Reward", "components": [rect((1, 0.5), (1, 0.5), (1, 0.5), (220, 96), (-20, 0))],
                 "children": [
                     label("Label", "Reward", rect((0, 1), (1, 1), (0.5, 1), (0, 40), (0, -4)), 22, "MiddleRight",
                           DIM, table=TABLE),
                     value_text("Value", rect((0, 0), (1, 0), (0.5, 0), (0, 50), (0, 4)), 32, "MiddleRight", GOLD)]}]}


def mission_panel(kind, file_name, title_key, icon):
    """A panel of the missions page, made for one accepted mission."""
    fields = {"mission": kind, "localizedTexts": "LocalizedTexts/Shared"}
    fields.update(difficulty_names())
    return {"name": f"{file_name} Panel", "active": False,
            "components": [rect(size=PANEL_SIZE), image("sprites/ui/Panel", sliced=True),
                           {"type": "Button", "fields": {"onClick": [
                               {"target": ref(""), "component": "MissionGetInfo", "method": "ShowMissionInfo"}]}},
                           {"type": "MissionGetInfo", "fields": fields}],
            "children": [
                {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (84, 84), (22, 0)),
                                                {"type": "Image", "fields": {"sprite": icon, "preserveAspect": True,
                                                                             "raycastTarget": False}}]},
                label("Title", title_key, rect((0, 0.5), (1, 0.5), (0, 0.5), (-140, 50), (126, 0)), 30, bold=True,
                      table=TABLE)]}


def map_mark(name, sprite, size, pos, tooltip=False):
    components = [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                       "pivot": [0.5, 0.5], "sizeDelta": [size, size],
                                                       "anchoredPosition": list(pos)}},
                  {"type": "Image", "fields": {"sprite": sprite, "color": "#ffffff", "raycastTarget": tooltip}}]
    if tooltip:
        components.append({"type": "Tooltip"})
    return {"name": name, "layer": MAP_LAYER, "active": False, "components": components}


def write_templates():
    for kind, file_name, title_key, _, icon in KINDS:
        write_template(f"Job Board/{file_name} Card", card(kind, file_name, title_key, icon))
        write_template(f"Missions/{file_name} Panel", mission_panel(kind, file_name, title_key, icon))
    write_template("Map/Mission Mark", map_mark("Mission Mark", "sprites/map/MissionMark", 1.1, (-0.95, 0.95), True))
    write_template("Map/Story Mark", map_mark("Story Mark", "sprites/map/StoryMark", 1.1, (-0.95, -0.95)))
    write_template("Map/Visited Mark", map_mark("Visited Mark", "sprites/map/VisitedMark", 0.7, (0.95, -0.95)))


# ---- the job board page ------------------------------------------------------------------------

def info_row(name, key, y, holder_active=True):
    """A line of an information panel: its holder carries the label and the value."""
    row = {"name": name, "components": [rect((0, 1), (1, 1), (0.5, 1), (-40, 44), (0, y))],
           "children": [label("Label", key, rect((0, 0.5), (0, 0.5), (0, 0.5), (220, 44), (0, 0)), 24, color=DIM,
                              table=TABLE),
                        value_text("Value", rect((0, 0.5), (1, 0.5), (0, 0.5), (-230, 44), (230, 0)), 26)]}
    if not holder_active:
        row["active"] = False
    return row


def backdrop():
    """An information panel's ground, solid so the hint below it does not show through."""
    return {"name": "Backdrop", "components": [stretch((-6, -6)), image(color="#0b1a2e")],
            "children": [{"name": "Frame", "components": [stretch((6, 6)),
                                                          image("sprites/ui/Panel", "#0d1624", sliced=True)]}]}


def offer_info():
    return {"name": "Offer", "components": [rect(size=(760, 620), pos=(420, 60)),
                                            image("sprites/ui/Panel", "#0d1624", sliced=True)],
            "children": [
                label("Hint", "PickAnOffer", rect((0, 1), (1, 1), (0.5, 1), (-40, 44), (0, -20)), 24, "MiddleCenter",
                      DIM, table=TABLE),
                {"name": "Info", "active": False, "components": [stretch()],
                 "children": [
                     backdrop(),
                     info_row("Location", "Target", -20),
                     info_row("Deadline", "Deadline", -70),
                     info_row("Difficulty", "Difficulty", -120),
                     info_row("Reputation", "Reputation", -170),
                     info_row("Fee", "Fee", -220),
                     value_text("Description", rect((0, 1), (1, 1), (0.5, 1), (-40, 190), (0, -276)), 22, "UpperLeft",
                                DIM),
                     button("Show On Map", "ShowOnMap", rect((0, 0), (0, 0), (0, 0), (300, 72), (24, 22)),
                            [call(PAGE_MANAGER, "PageManager", "OnClickMap"),
                             call(f"{PAGE_MANAGER}/Map Page/Map Panel", "TargetMover", "ShowMissionOnMap")],
                            table=TABLE),
                     button("Accept", "Accept", rect((1, 0), (1, 0), (1, 0), (300, 72), (-24, 22)),
                            [call(BOARD, "MissionsPrefabGen", "AcceptMission")], table=TABLE, active=False)]}]}


def board():
    fields = {
        "missionPrefabs": [{"template": f"Job Board/{name} Card"} for name in DEAL_LIST],
        "missionPositions": [ref(f"{BOARD}/Place {i + 1}") for i in range(len(CARD_PLACES))],
        "missionFeeTxt": ref(f"{OFFER}/Info/Fee/Value"),
        "locationTxt": ref(f"{OFFER}/Info/Location/Value"),
        "completeBeforeTxt": ref(f"{OFFER}/Info/Deadline/Value"),
        "missionDescTxt": ref(f"{OFFER}/Info/Description"),
        "reputationTxt": ref(f"{OFFER}/Info/Reputation/Value"),
        "difficultyTxt": ref(f"{OFFER}/Info/Difficulty/Value"),
        "acceptButton": ref(f"{OFFER}/Info/Accept"),
        "mapNodesParent": ref(MAP_NODES),
        "infoPanel": ref(f"{OFFER}/Info"),
        "successSound": ref(f"{JOB_BOARD}/Success Sound"),
        "errorSound": ref(f"{JOB_BOARD}/Error Sound"),
        "clickSound": ref(f"{JOB_BOARD}/Click Sound"),
        "animateUpward": ref(f"{JOB_BOARD}/Refusal"),
        "shipSpawner": ref("Sector"),
        "localizedTexts": "LocalizedTexts/Shared",
        "activeMissionsText": ref(f"{BOARD}/Counter"),
        "activeMissions": localized_field("ActiveMissions"),
        "targetMover": ref(f"{PAGE_MANAGER}/Map Page/Map Panel"),
        "pirateHuntPrefab": {"template": "Job Board/Pirate Hunt Card"},
        "defendPrefab": {"template": "Job Board/Defend Card"},
        "escortPrefab": {"template": "Job Board/Escort Card"},
        "interceptPrefab": {"template": "Job Board/Intercept Card"},
        "canvasGraphicRaycaster": ref(f"{PAGE_MANAGER}/Job Board Page"),
        "selectedSprite": "sprites/ui/ButtonPressed",
        "normalSprite": "sprites/ui/Panel",
        "markMissionsMap": ref(MAP_NODES),
        "currentMissions": ref(MISSIONS),
        "mapRedDot": ref(f"{PAGE_MANAGER}/In Game Page/Map/Red Dot"),
    }
    fields.update(kind_descriptions())
    places = [{"name": f"Place {i + 1}", "components": [rect(size=CARD_SIZE, pos=(0, y))]}
              for i, y in enumerate(CARD_PLACES)]
    return {"name": "Board", "components": [rect(size=(780, 800), pos=(-420, 0)),
                                            {"type": "MissionsPrefabGen", "fields": fields}],
            "children": [value_text("Counter", rect((0, 1), (1, 1), (0.5, 1), (-20, 50), (0, -6)), 28, "MiddleLeft")]
            + places}


def refusal():
    """The rising message of a refused acceptance; it hides itself when it has risen."""
    return {"name": "Refusal", "active": False,
            "components": [rect(size=(620, 44), pos=(480, -322)), text("", 26, "MiddleCenter", ERROR),
                           {"type": "CanvasGroup"},
                           {"type": "AnimateUpward", "fields": {"duration": 1.5,
                                                                "canvasGroup": ref(f"{JOB_BOARD}/Refusal")}}]}


def job_board_page():
    content = [board(), offer_info(), refusal(), back_to_station((0, 0)),
               sound("Click Sound", "Sounds/Click"), sound("Success Sound", "Sounds/Success"),
               sound("Error Sound", "Sounds/Error")]
    board_page = page("Job Board Page", "TitleJobBoard", content)
    # The page's title is a text of this table, not of the shops'.
    title = board_page["children"][1]["children"][0]["children"][0]
    for component in title["components"]:
        if component["type"] == "LocalizeStringEvent":
            component["fields"]["stringReference"]["table"] = TABLE
    return board_page


# ---- the missions page -------------------------------------------------------------------------

def missions_page_content():
    info = f"{MISSIONS}/Info"
    fields = {
        "pirateHuntPrefab": {"template": "Missions/Pirate Hunt Panel"},
        "defendPrefab": {"template": "Missions/Defend Panel"},
        "interceptPrefab": {"template": "Missions/Intercept Panel"},
        "escortPrefab": {"template": "Missions/Escort Panel"},
        "locationTxt": ref(f"{info}/Location/Value"),
        "completeBeforeTxt": ref(f"{info}/Deadline/Value"),
        "missionDescTxt": ref(f"{info}/Description"),
        "rewardTxt": ref(f"{info}/Reward/Value"),
        "missionFrom": ref(f"{info}/Giver/Value"),
        "difficultyTxt": ref(f"{info}/Difficulty/Value"),
        "infoPanel": ref(info),
        "freelanceParentTra": ref(f"{MISSIONS}/Places"),
        "clickSound": ref(f"{MISSIONS}/Click Sound"),
        "noActiveMissions": localized_field("NoActiveMissions"),
        "station": localized_field("Station"),
        "jobBoard": localized_field("JobBoard"),
        "noActiveMissionsTxt": ref(f"{MISSIONS}/No Missions"),
        "faction1Localized": localized_field("SideFaction1", "UI"),
        "faction2Localized": localized_field("SideFaction2", "UI"),
        "pirateLocalized": localized_field("SidePirate", "UI"),
    }
    fields.update(kind_descriptions())
    places = [{"name": f"Place {i + 1}", "components": [rect(size=PANEL_SIZE, pos=p)]}
              for i, p in enumerate(PANEL_PLACES)]
    missions = {"name": "Missions", "components": [stretch(), {"type": "CurrentMissions", "fields": fields}],
                "children": [
                    {"name": "Places", "components": [stretch()], "children": places},
                    value_text("No Missions", rect(size=(700, 120), pos=(-380, 200)), 26, "MiddleCenter", DIM,
                               active=False),
                    {"name": "Hint", "components": [rect(size=(760, 620), pos=(420, 60)),
                                                    image("sprites/ui/Panel", "#0d1624", sliced=True)],
                     "children": [label("Text", "PickAMission", rect((0, 1), (1, 1), (0.5, 1), (-40, 44), (0, -20)),
                                        24, "MiddleCenter", DIM, table=TABLE)]},
                    {"name": "Info", "active": False,
                     "components": [rect(size=(760, 620), pos=(420, 60))],
                     "children": [
                         backdrop(),
                         info_row("Location", "Target", -20),
                         info_row("Deadline", "Deadline", -70),
                         info_row("Difficulty", "Difficulty", -120),
                         info_row("Giver", "Giver", -170),
                         info_row("Reward", "Reward", -220),
                         value_text("Description", rect((0, 1), (1, 1), (0.5, 1), (-40, 220), (0, -276)), 22,
                                    "UpperLeft", DIM)]},
                    sound("Click Sound", "Sounds/Click")]}
    return {"objects": [missions]}


# ---- the mission controller and its messages ---------------------------------------------------

def mission_kind(name, component, fields, children=()):
    kind = {"name": name, "active": False, "components": [{"type": component, "fields": fields}]}
    if children:
        kind["children"] = list(children)
    return kind


def ships(side, *names):
    folder = {"F1": "Faction1", "F2": "Faction2", "P": "Pirate"}[side]
    return [{"template": f"Ships/{folder}/{side} {name}"} for name in names]


WARSHIPS = ("Warship1", "Warship2", "Warship3")
# During the occupation a faction sends its heavier ships.
OCCUPATION_WARSHIPS = ("Warship2", "Warship3", "Warship3")
HUNT_WAYPOINT = f"{CONTROLLER}/Pirate Hunt/Waypoint"
HUNT_ARROW = f"{MESSAGES}/Hunt Arrow"


def defence_fields():
    return {"faction1Prefabs": ships("F1", *WARSHIPS), "faction2Prefabs": ships("F2", *WARSHIPS),
            "piratePrefabs": ships("P", *WARSHIPS), "faction1PrefabsVX": ships("F1", *OCCUPATION_WARSHIPS),
            "faction2PrefabsVX": ships("F2", *OCCUPATION_WARSHIPS),
            "missionObjective": ref(f"{MESSAGES}/Objectives/Defend")}


def intercept_fields():
    return {"faction1Prefabs": ships("F1", *WARSHIPS), "faction2Prefabs": ships("F2", *WARSHIPS),
            "piratePrefabs": ships("P", *WARSHIPS), "missionObjective": ref(f"{MESSAGES}/Objectives/Intercept")}


def hunt_fields():
    return {"waypointObj": ref(HUNT_WAYPOINT), "waypointIndicator": ref(HUNT_ARROW),
            "piratePrefabs": ships("P", *WARSHIPS), "missionObjective": ref(f"{MESSAGES}/Objectives/Pirate Hunt")}


# The marker of the hunt's current waypoint, in the sector.
def hunt_waypoint():
    return {"name": "Waypoint", "active": False,
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/effects/PortalRing",
                                                                 "color": [255, 230, 128, 200],
                                                                 "sortingLayerName": "Default", "sortingOrder": 15}}],
            "scale": [3, 3, 1]}


def hunt_arrow():
    return {"name": "Hunt Arrow", "active": False,
            "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (56, 56), (0, 0)),
                           {"type": "Image", "fields": {"sprite": "sprites/ui/OffscreenArrow", "color": GOLD,
                                                        "raycastTarget": False}},
                           {"type": "EnemyAllyIndicator", "fields": {"target": ref(HUNT_WAYPOINT),
                                                                     "dontRotate": True}}]}


def controller():
    fields = {
        "pirateHunt": ref(f"{CONTROLLER}/Pirate Hunt"),
        "defenceMission": ref(f"{CONTROLLER}/Defence Mission"),
        "intercept": ref(f"{CONTROLLER}/Intercept"),
        "escort": ref(f"{CONTROLLER}/Escort"),
        "markMissionsMap": ref(MAP_NODES),
        "shipSpawner": ref("Sector"),
        "missionCompleteMessage": ref(f"{MESSAGES}/Mission Complete"),
        "missionFailMessage": ref(f"{MESSAGES}/Mission Failed"),
        "enemyAllyList": ref("Sector"),
        "reputation": ref(f"{PAGE_MANAGER}/In Game Page/Resources"),
        "pirateAttackStoryObjective": ref(f"{MESSAGES}/Objectives/Pirate Attack"),
        "piratePrefabs": [{"template": f"Ships/Pirate/P Warship{n}"} for n in (1, 2, 3)],
        "mainObjectives": ref(f"{PAGE_MANAGER}/Objectives Page"),
        "escortMissionObjective": ref(f"{MESSAGES}/Objectives/Escort"),
        "researchPage": ref(f"{PAGE_MANAGER}/Research Page"),
        "expiredText": ref(f"{MESSAGES}/Expired/Text"),
        "missionExpiredLocalized": localized_field("MissionExpired"),
    }
    fields.update(kind_names())
    return {"name": CONTROLLER,
            "components": [{"type": "CheckForMissions", "fields": fields},
                           {"type": "AllMissionInfos", "fields": {"doubleClickToggle": ref(MODULE_SHOP_TOGGLE)}}],
            "children": [mission_kind("Pirate Hunt", "PirateHunt", hunt_fields(), [hunt_waypoint()]),
                         mission_kind("Defence Mission", "DefenceMission", defence_fields()),
                         mission_kind("Intercept", "Intercept", intercept_fields()),
                         mission_kind("Escort", "Escort", {"missionObjective": ref(f"{MESSAGES}/Objectives/Escort")})]}


def banner(name, key, color):
    return {"name": name, "active": False,
            "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (620, 84), (0, -190)),
                           image("sprites/ui/Panel", sliced=True, raycast=False)],
            "children": [label("Text", key, stretch((-24, 0)), 36, "MiddleCenter", color, True, TABLE)]}


def objective(name, key, y):
    return {"name": name, "active": False,
            "components": [rect((0, 1), (0, 1), (0, 1), (560, 40), (24, y))],
            "children": [{"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (32, 32), (0, 0)),
                                                         {"type": "Image", "fields": {
                                                             "sprite": "sprites/ui/icons/Objectives",
                                                             "preserveAspect": True, "raycastTarget": False}}]},
                         label("Text", key, rect((0, 0.5), (1, 0.5), (0, 0.5), (-44, 40), (44, 0)), 24, table=TABLE)]}


def messages():
    return {"name": MESSAGES,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 6}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                               "referenceResolution": [1920, 1080],
                                                               "matchWidthOrHeight": 0.5}}],
            "children": [
                banner("Mission Complete", "MissionComplete", "#7dffb0"),
                banner("Mission Failed", "MissionFailed", ERROR),
                {"name": "Expired", "active": False,
                 "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (900, 64), (0, -290)),
                                image("sprites/ui/Panel", sliced=True, raycast=False),
                                {"type": "DisableThisAfter", "fields": {"disableThisAfter": 3.2}}],
                 "children": [value_text("Text", stretch((-24, 0)), 26, "MiddleCenter", GOLD)]},
                {"name": "Objectives", "components": [stretch()],
                 "children": [objective("Pirate Attack", "ObjectivePirateAttack", -150),
                              objective("Escort", "ObjectiveEscort", -194),
                              objective("Defend", "ObjectiveDefend", -150),
                              objective("Intercept", "ObjectiveIntercept", -150),
                              objective("Pirate Hunt", "ObjectivePirateHunt", -150)]},
                hunt_arrow()]}


def write_scene_parts():
    scene_json.write(os.path.join(ASSETS, "sector", "Job Board.json"), {"objects": [job_board_page()]})
    scene_json.write(os.path.join(ASSETS, "sector", "pages", "Missions.json"), missions_page_content())
    scene_json.write(os.path.join(ASSETS, "sector", "Mission Controller.json"),
                     {"objects": [controller(), messages()]})


if __name__ == "__main__":
    write_templates()
    write_scene_parts()
