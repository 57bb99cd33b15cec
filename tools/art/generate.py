"""Writes every sprite to assets/sprites. Run from anywhere: python3 tools/art/generate.py [filter]"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from registry import SPRITES  # noqa: E402
import ships_player  # noqa: E402,F401
import ships_faction1  # noqa: E402,F401
import ships_faction2  # noqa: E402,F401
import ships_pirate  # noqa: E402,F401
import ships_vorrax  # noqa: E402,F401
import stations  # noqa: E402,F401
import wrecks  # noqa: E402,F401
import weapons  # noqa: E402,F401
import effects  # noqa: E402,F401
import scenery  # noqa: E402,F401
import ui  # noqa: E402,F401
import icons  # noqa: E402,F401
import emblems  # noqa: E402,F401
import cursors  # noqa: E402,F401

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites"))


def main():
    only = sys.argv[1] if len(sys.argv) > 1 else ""
    for name, fn in sorted(SPRITES.items()):
        if only not in name:
            continue
        out = os.path.join(ROOT, name + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w") as f:
            f.write(fn().text())
    print(f"{len(SPRITES)} sprites")


if __name__ == "__main__":
    main()
