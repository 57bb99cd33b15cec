#!/usr/bin/env python3
"""Battle statistics of a new game's first sector, "Level 65", over several seeds.

Each seed is played twice through the real game with the driver: a first run starts a new game
from the main menu and dumps the sector as it starts; a second run starts the same game and gives
the orders a player would give from what the first dump shows, then dumps the sector every ten
seconds of game time. From the build folder:

    python3 ../tools/preview/first_fight.py --seeds 1-20 --plan careful
    python3 ../tools/preview/first_fight.py --seeds 1-20 --plan war

Plans:
  careful  the fleet takes its place beside the owner's station and fights the pirates there
  reckless the fleet flies straight at the pirates, alone
  war      the player declares war on the owner (faction 1) and takes the fleet to its station
Seeds without a pirate raid have no first pirate fight; careful and reckless skip them.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

SCREEN_W, SCREEN_H = 1920, 1080
IN_GAME = "Page Manager/In Game Page/"
NEW_GAME = (
    "wait 5.2\nwait-real 0.6\n"
    "click Page Manager/Main Page/Menu Buttons/New Game Button\nframes 2\n"
    "click Page Manager/Tutorial Offer Page/Panel/Content/No\n"
    "wait-real 8\nclick Opening Crawl/Skip\nwait-real 1\n"
    "wait-until Dialog Canvas/Dialog Page activeInHierarchy == true 5\n"
    "wait-until Dialog Canvas/Dialog Page CanvasGroup.alpha == 1 5\n"
    "click Dialog Canvas/Dialog Page/Skip\nwait 1\n")
SHIP = "Ship2(Clone)"


def seeds(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def run(fleet, seed, script, folder, name):
    """One run in a fresh data folder of its own, so that each starts a new game."""
    path = os.path.join(folder, name + ".txt")
    with open(path, "w") as f:
        f.write(script)
    data = os.path.join(folder, name + "-data")
    subprocess.run([fleet, "--headless", "--seed", str(seed), "--data-dir", data, "--script", path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def load(path):
    with open(path) as f:
        return json.load(f)


def ships(dump):
    """Active ships: path, tag, record, stats, position. Copies share a path, so each ship takes the
    stats that follow it in the dump."""
    out = []
    objects = dump["objects"]
    for i, o in enumerate(objects):
        record = next((c["fields"] for c in o["components"] if c["type"] == "ShipController"), None)
        if record is None or not o.get("activeInHierarchy", o.get("activeSelf")):
            continue
        stats = {}
        for below in objects[i + 1:]:
            if not below["path"].startswith(o["path"] + "/"):
                break
            stats = next((c["fields"] for c in below["components"] if c["type"] == "ShipStats"), stats)
        out.append({"path": o["path"], "tag": o.get("tag"), "record": record, "stats": stats, "pos": o["position"]})
    return out


def find(dump, path):
    return next((o for o in dump["objects"] if o["path"] == path), None)


def screen_point(dump, world):
    """The pixel where a world point shows, from the camera in the dump."""
    cam = find(dump, "Main Camera")
    size = next(c["fields"]["orthographicSize"] for c in cam["components"] if c["type"] == "Camera")
    per_unit = SCREEN_H / 2 / size
    x = SCREEN_W / 2 + (world[0] - cam["position"][0]) * per_unit
    y = SCREEN_H / 2 - (world[1] - cam["position"][1]) * per_unit
    return round(x), round(y)


def carriers(all_ships, tag):
    return [s for s in all_ships if s["tag"] == tag and not s["record"].get("isEnemyFighter")
            and not s["record"].get("isPlayerFighter")]


def orders(plan, start):
    all_ships = ships(start)
    me = next((s for s in all_ships if s["path"] == SHIP), None)
    war = ""
    if plan == "war":
        # The icon's touch tooltip covers the popup until it is tapped away.
        war = ("click " + IN_GAME + "Sides/Faction1\nframes 2\nclick Touch Tooltip Canvas/Panel\nframes 2\n"
               "click-object " + IN_GAME + "Sides/Faction1/Popup/Attack\nframes 2\n")
    if plan in ("careful", "war"):
        station = next((s for s in all_ships if s["record"].get("isStation")), None)
        if not station or not me:
            return ""
        # Beside the station on the fleet's side of it, not on top of it.
        sx, sy = station["pos"][:2]
        dx, dy = me["pos"][0] - sx, me["pos"][1] - sy
        d = math.hypot(dx, dy) or 1
        point = (sx + dx / d * 18, sy + dy / d * 18)
    else:
        pirates = carriers(all_ships, "Pirate")
        if not pirates or not me:
            return ""
        point = (sum(p["pos"][0] for p in pirates) / len(pirates), sum(p["pos"][1] for p in pirates) / len(pirates))
    x, y = screen_point(start, point)
    return war + "right-click-at %d %d\n" % (x, y)


def condition(ship):
    st = ship["stats"]
    return "%s %d/%d@%d,%d" % (ship["path"].split("/")[-1].replace("(Clone)", ""), st.get("hullShip", 0),
                              st.get("shieldShip", 0), ship["pos"][0], ship["pos"][1])


def summary(dumps, trace=False):
    """Per dump: game time, the ship's hull share, pirates and owner's carriers alive."""
    rows = []
    for d in dumps:
        all_ships = ships(d)
        me = next((s for s in all_ships if s["path"] == SHIP), None)
        hull = me["stats"]["hullShip"] / me["stats"]["maxHull"] if me and me["stats"] else 0.0
        if trace:
            big = [s for s in all_ships if not s["record"].get("isEnemyFighter") and not s["record"].get("isPlayerFighter")]
            print("    t=%3d  %s  fighters %d" % (d["time"], " | ".join(condition(s) for s in big),
                                                 sum(1 for s in all_ships if s["record"].get("isEnemyFighter"))))
        rows.append({"t": d["time"], "hull": hull, "alive": me is not None,
                     "pirates": len(carriers(all_ships, "Pirate")),
                     "owner": len(carriers(all_ships, "Faction1")),
                     "fighters": sum(1 for s in all_ships if s["record"].get("isEnemyFighter"))})
    return rows


def looted(save_path):
    """The modules the last auto save holds in the cargo."""
    try:
        strings = load(save_path).get("strings", {})
    except (OSError, ValueError):
        return []
    return sorted(v for k, v in strings.items() if k.startswith("SlotCargoSlot"))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("--plan", choices=["careful", "reckless", "war"], default="careful")
    ap.add_argument("--seconds", type=int, default=300, help="game seconds of fighting")
    ap.add_argument("--fleet", default="./fleet")
    ap.add_argument("--trace", action="store_true", help="print the fight every ten seconds")
    args = ap.parse_args()
    print("seed  raid                          result   hull  time  owner left  cargo")
    wins = []
    for seed in seeds(args.seeds):
        with tempfile.TemporaryDirectory() as folder:
            run(args.fleet, seed, NEW_GAME + "dump %s/start.json\nquit\n" % folder, folder, "look")
            start = load(os.path.join(folder, "start.json"))
            raid = sorted(s["path"].replace("(Clone)", "") for s in carriers(ships(start), "Pirate"))
            if args.plan != "war" and not raid:
                print("%4d  no raid" % seed)
                continue
            script = NEW_GAME + orders(args.plan, start)
            script += "click %sControls/Faster\nclick %sControls/Faster\n" % (IN_GAME, IN_GAME)
            for i in range(args.seconds // 10):
                script += "wait 10\ndump %s/fight%03d.json\n" % (folder, i)
            script += "quit\n"
            run(args.fleet, seed, script, folder, "fight")
            files = sorted(f for f in os.listdir(folder) if f.startswith("fight") and f.endswith(".json"))
            rows = summary([load(os.path.join(folder, f)) for f in files], args.trace)
            cargo = looted(os.path.join(folder, "fight-data", "SaveFiles", "Auto Save.json"))
        if not rows:
            print("%4d  the run stopped early" % seed)
            continue
        foes = "Faction1" if args.plan == "war" else "Pirate"
        end = next((r for r in rows if not r["alive"] or (r["pirates"] if foes == "Pirate" else r["owner"]) == 0),
                   rows[-1])
        if not end["alive"]:
            result = "lost"
        elif (end["pirates"] if foes == "Pirate" else end["owner"]) == 0:
            result = "won"
        else:
            result = "open"
        wins.append((result, end["hull"]))
        print("%4d  %-28s  %-6s  %3d%%  %4ds  %-10d  %s" % (seed, ", ".join(raid) or "-", result,
                                                             round(end["hull"] * 100), round(end["t"]), end["owner"],
                                                             ", ".join(cargo) or "-"))
    if wins:
        won = [h for r, h in wins if r == "won"]
        print("fights %d, won %d, lost %d, open %d; mean hull left when won %d%%" % (
            len(wins), len(won), sum(1 for r, _ in wins if r == "lost"), sum(1 for r, _ in wins if r == "open"),
            round(100 * sum(won) / len(won)) if won else 0))


if __name__ == "__main__":
    sys.exit(main())
