"""Writes the galaxy map's nodes into assets/sector/Map.json from the galaxy table, one node per
row in table order, so that the map and the sector scenes never disagree (tests/world checks it).

    python3 tools/sector/make_map.py

Only what the table decides is rewritten (name, position, display name, station level, owner
flags); everything else a node holds is kept, and a new row copies the first node. The link graph
(the path-finding graph on the map view, the link lines and their parent on the nodes' parent, the
route line on the map panel) is written here too, with the owner colours, and so is the fleet
marker's part: its layer and what it flies toward. So is the war between jumps on the nodes'
parent, with each faction's reference point at the middle of its sectors in the table."""

import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import scene_json  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE = os.path.join(ROOT, "assets", "galaxy", "sectors.json")
MAP = os.path.join(ROOT, "assets", "sector", "Map.json")

MAP_PLANE_LAYER = 17  # kMapPlaneLayer in game/state/GameSetup.h
FLEET_MARKER = "Page Manager/Map Page/Map View/Map Plane/Fleet Marker"
MAP_PANEL = "Page Manager/Map Page/Map Panel"
MAP_FRAME = "Page Manager/Map Page/Map Frame"
MAP_VIEW = "Page Manager/Map Page/Map View"
MAP_PLANE = "Page Manager/Map Page/Map View/Map Plane"
LINK_LINES = "Page Manager/Map Page/Map View/Map Plane/Link Lines"
SHIP_SPAWNER = "Sector"
OWNER_COLOURS = {"Faction1": "#5c8dff", "Faction2": "#f08a24", "Pirate": "#d94a6a", "": "#d0d6de"}
VORRAX_COLOUR = "#9b3dff"
# Map units; researched hyperdrives raise it at the start of a sector.
BASE_LINK_DISTANCE = 5.4
OWNER_FLAGS = {"Faction1": "isFaction1Area", "Faction2": "isFaction2Area", "Pirate": "isPirateArea"}

FIRST_NODE = {
    "name": "", "layer": MAP_PLANE_LAYER, "position": [0, 0, 0],
    "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [1.6, 1.6], "anchoredPosition": [0, 0]}},
        {"type": "Image", "fields": {"sprite": "sprites/map/Node", "color": "#ffffff"}},
        {"type": "Button", "fields": {"onClick": []}},
        {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 0.05}},
        {"type": "MapNodes", "fields": {"sectorName": "", "stationLevel": 1, "AI": {"ref": FLEET_MARKER},
                                        "targetMover": {"ref": MAP_PANEL},
                                        "isFaction1Area": False, "isFaction2Area": False, "isPirateArea": False}}],
    "children": [
        {"name": "Owner",
         "components": [
             {"type": "RectTransform", "fields": {"sizeDelta": [0.9, 0.9], "anchoredPosition": [0, 0]}},
             {"type": "Image", "fields": {"sprite": "sprites/map/Node", "color": OWNER_COLOURS[""],
                                          "raycastTarget": False}}]}]}


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def fields(node, component):
    for c in node["components"]:
        if c["type"] == component:
            return c.setdefault("fields", {})
    raise SystemExit(f'{node["name"]}: no {component}')


# What every node holds beyond its row: the marker and the map panel, the pulse, the spawner, the
# label and fight mark templates.
NODE_RECORD = {
    "AI": {"ref": FLEET_MARKER}, "targetMover": {"ref": MAP_PANEL},
    "startColor": "#ffffff", "endColor": "#00f3ff",
    "shipSpawner": {"ref": SHIP_SPAWNER},
    "stationLevelPrefab": {"template": "Map/Station Level"},
    "fightPrefab": {"template": "Map/Fight"},
}


# A node's button hands the pressed node to the map panel.
NODE_BUTTON = {"onClick": [{"target": {"ref": MAP_PANEL}, "component": "TargetMover", "method": "Draw"}]}

# The fleet marker meets the nodes on the map plane's layer; it flies toward the map panel.
FLEET_MARKER_RECORD = {
    "target": {"ref": MAP_PANEL},
    "ambushedText": {"ref": MAP_FRAME + "/Ambushed"}, "waitForFreighterRechargeText": {"ref": MAP_FRAME + "/Escort Stop"},
    "mapGraph": {"ref": MAP_VIEW},
}


def ensure_component(node, component, values):
    for c in node.setdefault("components", []):
        if c["type"] == component:
            c.setdefault("fields", {}).update(values)
            return
    node["components"].append({"type": component, "fields": dict(values)})


def link_graph(document, parent):
    view = find(document["objects"], "Map View")
    lines = find(document["objects"], "Link Lines")
    panel = find(document["objects"], "Map Panel")
    marker = find(document["objects"], "Fleet Marker")
    if not (view and lines and panel and marker):
        raise SystemExit("Map.json: the map view, link lines, map panel or fleet marker is missing")
    marker["layer"] = MAP_PLANE_LAYER
    ensure_component(marker, "AILerp", FLEET_MARKER_RECORD)
    ensure_component(view, "PointGraph", {"maxDistance": BASE_LINK_DISTANCE})
    # Shown only while the map draws its links.
    lines["active"] = False
    ensure_component(panel, "LineRenderer", {"startWidth": 0.2, "endWidth": 0.2, "startColor": "#00f3ff",
                                             "endColor": "#00f3ff"})
    ensure_component(parent, "MapDrawGraph", {
        "faction1Color": OWNER_COLOURS["Faction1"], "faction2Color": OWNER_COLOURS["Faction2"],
        "pirateColor": OWNER_COLOURS["Pirate"], "vorraxColor": VORRAX_COLOUR,
        "targetMover": {"ref": MAP_PANEL}, "allGraphLinesParent": {"ref": LINK_LINES},
        "graphLinePrefab": {"template": "Map/Graph Line"}})


def reference_point(rows, owner):
    places = [(r["x"], r["y"]) for r in rows if r["owner"] == owner]
    if not places:
        raise SystemExit(f"sectors.json: {owner} holds no sector")
    x = round(sum(p[0] for p in places) / len(places), 1)
    y = round(sum(p[1] for p in places) / len(places), 1)
    return x, y


def war(document, parent, rows):
    plane = find(document["objects"], "Map Plane")
    points = {}
    for owner, name in (("Faction1", "Faction 1 Point"), ("Faction2", "Faction 2 Point")):
        x, y = reference_point(rows, owner)
        point = find(plane["children"], name)
        if point is None:
            point = {"name": name}
            plane["children"].append(point)
        point["position"] = [x, y, 0]
        point["components"] = [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0], "anchoredPosition": [x, y]}}]
        points[owner] = {"ref": f"{MAP_PLANE}/{name}"}
    ensure_component(parent, "VirtualFighting", {"faction1Point": points["Faction1"],
                                                 "faction2Point": points["Faction2"],
                                                 "conversation": {"ref": "Story Canvas"}})


def node_for(row, model):
    node = copy.deepcopy(model)
    node["name"] = row["scene"]
    node["position"] = [row["x"], row["y"], 0]
    fields(node, "RectTransform")["anchoredPosition"] = [row["x"], row["y"]]
    fields(node, "Button").update(NODE_BUTTON)
    record = fields(node, "MapNodes")
    record.update(copy.deepcopy(NODE_RECORD))
    record["sectorName"] = row["sectorName"]
    record["stationLevel"] = row["stationLevel"]
    for owner, flag in OWNER_FLAGS.items():
        record[flag] = row["owner"] == owner
    fields(node["children"][0], "Image")["color"] = OWNER_COLOURS[row["owner"]]
    return node


def main():
    with open(TABLE, encoding="utf-8") as f:
        rows = json.load(f)["sectors"]
    with open(MAP, encoding="utf-8") as f:
        document = json.load(f)
    parent = find(document["objects"], "Map Nodes")
    if parent is None:
        raise SystemExit("Map.json: no object named Map Nodes")
    placed = {n["name"]: n for n in parent.get("children", [])}
    first = next(iter(placed.values()), FIRST_NODE)
    parent["children"] = [node_for(row, placed.get(row["scene"], first)) for row in rows]
    link_graph(document, parent)
    war(document, parent, rows)
    scene_json.write(MAP, document)


if __name__ == "__main__":
    main()
