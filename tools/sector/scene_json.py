"""Writes scene files in the layout the hand-written ones use: an object's own properties on its
first line, one component per line, children indented below. Python 3 standard library only."""

import json

OBJECT_KEYS_LAST = ("components", "children")


def _value(v):
    return json.dumps(v, ensure_ascii=False)


def _object(obj, indent):
    pad = " " * indent
    head = {k: v for k, v in obj.items() if k not in OBJECT_KEYS_LAST}
    parts = [f"{_value(k)}: {_value(v)}" for k, v in head.items()]
    lines = [pad + "{" + ", ".join(parts)]
    for key in OBJECT_KEYS_LAST:
        items = obj.get(key)
        if items is None:
            continue
        if not items:
            lines[-1] += f", {_value(key)}: []"
            continue
        lines[-1] += f",\n{pad} {_value(key)}: ["
        if key == "components":
            body = [pad + "   " + _value(c) for c in items]
        else:
            body = [_object(c, indent + 3) for c in items]
        lines.append(",\n".join(body) + "]")
    return "\n".join(lines) + "}"


def dumps(document):
    """A scene or part file: {"objects": [...]}."""
    objects = ",\n".join(_object(o, 2) for o in document["objects"])
    return '{"objects": [\n' + objects + "\n]}\n"


def write(path, document):
    text = dumps(document)
    assert json.loads(text) == document, "the layout must not change the content"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
