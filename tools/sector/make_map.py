"""Writes the galaxy map's nodes into assets/sector/Map.json from the galaxy table, one node per
row in table order, so that the map and the sector scenes never disagree (tests/world checks it).

    python3 tools/sector/make_map.py

Only what the table decides is rewritten (name, position, display name, station level, owner
flags); everything else a node holds is kept, and a new row copies the first node."""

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
MAP_PANEL = "Page Manager/Map Page/Map Frame"
OWNER_COLOURS = {"Faction1": "#5c8dff", "Faction2": "#f08a24", "Pirate": "#d94a6a", "": "#d0d6de"}
OWNER_FLAGS = {"Faction1": "isFaction1Area", "Faction2": "isFaction2Area", "Pirate": "isPirateArea"}

FIRST_NODE = {
    "name": "", "layer": MAP_PLANE_LAYER, "position": [0, 0, 0],
    "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [1.6, 1.6], "anchoredPosition": [0, 0]}},
        {"type": "Image", "fields": {"sprite": "sprites/map/Node", "color": "#ffffff"}},
        {"type": "Button"},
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


def node_for(row, model):
    node = copy.deepcopy(model)
    node["name"] = row["scene"]
    node["position"] = [row["x"], row["y"], 0]
    fields(node, "RectTransform")["anchoredPosition"] = [row["x"], row["y"]]
    record = fields(node, "MapNodes")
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
    scene_json.write(MAP, document)


if __name__ == "__main__":
    main()
