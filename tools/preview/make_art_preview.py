"""Writes assets/scenes/Art Preview.json: a contact sheet with every sprite under assets/sprites,
grouped by kind, each in a cell with its name. tests/world checks that no sprite is left out.

    python3 tools/preview/make_art_preview.py

Python 3 standard library only."""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "sector"))
import scene_json  # noqa: E402

SPRITES = os.path.join(ROOT, "assets", "sprites")
SCENE = os.path.join(ROOT, "assets", "scenes", "Art Preview.json")

COLUMNS = 20
CELL = [96, 90]
LABEL_HEIGHT = 26
# The groups in the order the sheet shows them, each with its cell colour.
GROUPS = [("ships", "#13223a"), ("weapons", "#221a36"), ("effects", "#2c1c16"), ("wrecks", "#222222"),
          ("pickups", "#14281e"), ("map", "#102a2a"), ("scenery", "#111326"), ("ui", "#1d2838")]


def sprites():
    found = []
    for folder, _, files in os.walk(SPRITES):
        for f in files:
            if f.endswith(".svg") or f.endswith(".png"):
                found.append(os.path.relpath(os.path.join(folder, os.path.splitext(f)[0]), SPRITES).replace(os.sep, "/"))
    order = [g for g, _ in GROUPS]
    return sorted(found, key=lambda p: (order.index(p.split("/")[0]) if p.split("/")[0] in order else len(order), p))


def label(path):
    """The name without its group, words apart so that long names wrap: "faction1 Serpent Missile"."""
    parts = path.split("/")[1:]
    return " ".join(re.sub(r"(?<=[a-z0-9])(?=[A-Z])", " ", p) for p in parts)


def cell(path):
    colour = dict(GROUPS).get(path.split("/")[0], "#202020")
    return {"name": path.replace("/", "."),
            "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": colour, "raycastTarget": False}}],
            "children": [
                {"name": "Sprite", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                         "sizeDelta": [-8, -LABEL_HEIGHT - 6], "anchoredPosition": [0, LABEL_HEIGHT / 2]}},
                    {"type": "Image", "fields": {"sprite": "sprites/" + path, "preserveAspect": True, "raycastTarget": False}}]},
                {"name": "Label", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                                         "sizeDelta": [-4, LABEL_HEIGHT], "anchoredPosition": [0, 1]}},
                    {"type": "Text", "fields": {"text": label(path), "fontSize": 10, "alignment": "MiddleCenter",
                                                "color": "#e6f6ff", "raycastTarget": False}}]}]}


def main():
    document = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"backgroundColor": "#05080f"}}]},
        {"name": "Sheet Canvas",
         "components": [
             {"type": "RectTransform"},
             {"type": "Canvas"},
             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                                 "matchWidthOrHeight": 0.5}}],
         "children": [
             {"name": "Sheet",
              "components": [
                  {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                       "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
                  {"type": "GridLayoutGroup", "fields": {"cellSize": CELL, "constraint": "FixedColumnCount",
                                                         "constraintCount": COLUMNS}}],
              "children": [cell(p) for p in sprites()]}]}]}
    scene_json.write(SCENE, document)


if __name__ == "__main__":
    main()
