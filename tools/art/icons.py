"""White line icons on 64 px, tinted at run time: one stroke weight, round ends, few solid shapes."""

import math

from registry import register
from svg import Svg, polar

W = "#ffffff"
SW = 4.5


def canvas():
    return Svg(64, 64)


def ln(s, *pts, w=SW):
    s.polyline(pts, stroke=W, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def loop(s, *pts, w=SW):
    s.poly(pts, fill="none", stroke=W, stroke_width=w, stroke_linejoin="round")


def ring(s, x, y, r, w=SW):
    s.circle(x, y, r, fill="none", stroke=W, stroke_width=w)


def dot(s, x, y, r):
    s.circle(x, y, r, fill=W)


def solid(s, *pts):
    s.poly(pts, fill=W, stroke=W, stroke_width=2, stroke_linejoin="round")


def arc(s, x, y, r, a0, a1, w=SW, steps=24):
    ln(s, *[polar(x, y, r, a0 + (a1 - a0) * i / steps) for i in range(steps + 1)], w=w)


def arrow_head(s, tip, angle, size=8):
    a = math.radians(angle)
    back = (tip[0] - size * math.cos(a), tip[1] - size * math.sin(a))
    left = (back[0] + size * 0.7 * math.sin(a), back[1] - size * 0.7 * math.cos(a))
    right = (back[0] - size * 0.7 * math.sin(a), back[1] + size * 0.7 * math.cos(a))
    solid(s, tip, left, right)


def icon(draw):
    def make():
        s = canvas()
        draw(s)
        return s
    return make


def attack(s):
    ring(s, 0, 0, 17)
    for a in (0, 90, 180, 270):
        ln(s, polar(0, 0, 10, a), polar(0, 0, 25, a))
    dot(s, 0, 0, 3.5)


def defence(s):
    loop(s, (0, -24), (20, -16), (18, 6), (0, 24), (-18, 6), (-20, -16))
    ln(s, (0, -14), (0, 14))
    ln(s, (-10, -2), (10, -2))


def thruster(s):
    solid(s, (22, 0), (4, -12), (4, 12))
    for y, x0 in ((-8, -4), (0, -10), (8, -4)):
        ln(s, (x0, y), (x0 - 14, y))


def wrench(s, x, y, rot):
    s.open(transform=f"translate({x},{y}) rotate({rot})")
    ln(s, (-20, 0), (8, 0), w=6.5)
    arc(s, 16, 0, 9.5, 40, 320, w=5.5)
    s.close()


def repair(s):
    wrench(s, 0, 0, -45)


def repair_all(s):
    wrench(s, -3, -3, -45)
    ln(s, (17, 9), (17, 25))
    ln(s, (9, 17), (25, 17))


def map_icon(s):
    loop(s, (-24, -16), (-8, -22), (8, -16), (24, -22), (24, 18), (8, 24), (-8, 18), (-24, 24))
    ln(s, (-8, -22), (-8, 18))
    ln(s, (8, -16), (8, 24))


def pause(s):
    s.rect(-15, -20, 10, 40, rx=3, fill=W)
    s.rect(5, -20, 10, 40, rx=3, fill=W)


def play(s):
    solid(s, (20, 0), (-14, -20), (-14, 20))


def speed(s):
    solid(s, (4, 0), (-20, -16), (-20, 16))
    solid(s, (24, 0), (0, -16), (0, 16))


def save(s):
    loop(s, (-20, -22), (12, -22), (22, -12), (22, 22), (-20, 22))
    ln(s, (-10, -22), (-10, -10), (8, -10), (8, -22))
    s.rect(-12, 6, 24, 12, rx=2, fill=W)


def load(s):
    loop(s, (-24, -14), (-10, -14), (-5, -20), (24, -20), (24, 20), (-24, 20))
    ln(s, (0, 12), (0, -6))
    arrow_head(s, (0, -10), -90, 10)


def cloud(s):
    s.path("M-15 11 Q-24 11 -23 2 Q-22 -6 -13 -5 Q-10 -16 1 -15 Q11 -14 13 -4 Q23 -4 23 4 Q23 11 15 11 Z",
           fill="none", stroke=W, stroke_width=SW, stroke_linejoin="round")


def settings(s):
    teeth = []
    for i in range(8):
        a = i * 45
        for d, r in ((-11, 17), (-8, 23), (8, 23), (11, 17)):
            teeth.append(polar(0, 0, r, a + d))
    loop(s, *teeth, w=4)
    ring(s, 0, 0, 7, w=4)


def close(s):
    ln(s, (-16, -16), (16, 16), w=6)
    ln(s, (16, -16), (-16, 16), w=6)


def back(s):
    ln(s, (22, 0), (-16, 0), w=5)
    ln(s, (-4, -14), (-18, 0), (-4, 14), w=5)


def research(s):
    # a flask with a bubble
    loop(s, (-6, -22), (6, -22), (6, -8), (20, 18), (16, 22), (-16, 22), (-20, 18), (-6, -8))
    ln(s, (-10, -22), (10, -22))
    solid(s, (-13, 10), (13, 10), (17, 18), (-17, 18))
    ring(s, 2, 2, 2.5, w=2.5)


def loadout(s):
    # a ship in a fitting frame
    for cx, cy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        ln(s, (cx * 24, cy * 12), (cx * 24, cy * 24), (cx * 12, cy * 24))
    solid(s, (14, 0), (-8, -10), (-4, 0), (-8, 10))


def missions(s):
    loop(s, (-18, -22), (18, -22), (18, 24), (-18, 24))
    ln(s, (-8, -22), (-8, -27), (8, -27), (8, -22))
    for y in (-10, 2, 14):
        ln(s, (-10, y), (-6, y + 4), (0, y - 3), w=3.5)
        ln(s, (4, y), (12, y), w=3.5)


def station(s):
    ring(s, 0, 0, 20)
    ring(s, 0, 0, 7)
    for a in (45, 135, 225, 315):
        ln(s, polar(0, 0, 7, a), polar(0, 0, 20, a))
    for a in (0, 90, 180, 270):
        dot(s, *polar(0, 0, 20, a), 5)


def formation(s):
    for x, y in ((16, 0), (-6, -16), (-6, 16), (-24, 0)):
        solid(s, (x + 8, y), (x - 6, y - 6), (x - 3, y), (x - 6, y + 6))
    ln(s, (8, 0), (-6, -16), w=2.5)
    ln(s, (8, 0), (-6, 16), w=2.5)


def hyper_jump(s):
    for r, w in ((24, 3), (16, 4), (8, 5)):
        arc(s, 0, 0, r, -70, 200, w=w)
    arrow_head(s, polar(0, 0, 24, -70), 20, 9)


def wait(s):
    loop(s, (-16, -24), (16, -24), (2, 0), (16, 24), (-16, 24), (-2, 0))
    solid(s, (-9, 20), (9, 20), (0, 10))
    solid(s, (-8, -16), (8, -16), (0, -8))


def info(s):
    ring(s, 0, 0, 25)
    dot(s, 0, -12, 3.8)
    ln(s, (0, -2), (0, 15), w=6)


def warning(s):
    loop(s, (0, -25), (26, 21), (-26, 21))
    ln(s, (0, -10), (0, 5), w=6)
    dot(s, 0, 13, 3.6)


def credits(s):
    loop(s, (0, -24), (14, -10), (14, 10), (0, 24), (-14, 10), (-14, -10))
    ln(s, (-14, -10), (0, -3), (14, -10))
    ln(s, (0, -3), (0, 24))


def reputation(s):
    loop(s, *[polar(0, 2, 25 if i % 2 == 0 else 11, -90 + i * 36) for i in range(10)])


def objectives(s):
    ln(s, (-16, 26), (-16, -24))
    loop(s, (-16, -24), (20, -18), (8, -10), (20, -2), (-16, -2))


def tips(s):
    s.path("M-9 8 Q-18 0 -18 -8 Q-18 -24 0 -24 Q18 -24 18 -8 Q18 0 9 8 Z", fill="none", stroke=W, stroke_width=SW,
           stroke_linejoin="round")
    ln(s, (-8, 15), (8, 15))
    ln(s, (-5, 22), (5, 22))


def store(s):
    loop(s, (-22, -8), (22, -8), (18, 24), (-18, 24))
    arc(s, 0, -8, 11, 180, 360)


def community(s):
    for x, r, y in ((-14, 6, -8), (14, 6, -8), (0, 8, -10)):
        ring(s, x, y, r, w=3.8)
    arc(s, 0, 22, 14, 200, 340, w=4)
    arc(s, -15, 18, 9, 200, 320, w=3.5)
    arc(s, 15, 18, 9, 220, 340, w=3.5)


def feedback(s):
    loop(s, (-24, -20), (24, -20), (24, 12), (-4, 12), (-14, 22), (-14, 12), (-24, 12))
    for x in (-11, 0, 11):
        dot(s, x, -4, 3)


def hide(s):
    s.path("M-26 0 Q0 -24 26 0 Q0 24 -26 0 Z", fill="none", stroke=W, stroke_width=SW, stroke_linejoin="round")
    ring(s, 0, 0, 6)
    ln(s, (-20, -20), (20, 20), w=5)


def sell(s):
    loop(s, (-24, -6), (-6, -24), (22, -24), (22, 4), (4, 22))
    ring(s, 10, -12, 4, w=3.5)
    ln(s, (-14, 4), (-4, 14), w=3.5)


def buy(s):
    ln(s, (-26, -18), (-18, -18), (-10, 12), (18, 12), (24, -10), (-14, -10))
    dot(s, -6, 21, 4)
    dot(s, 14, 21, 4)


def scrap(s):
    loop(s, (-16, -14), (16, -14), (13, 24), (-13, 24))
    ln(s, (-22, -14), (22, -14))
    ln(s, (-6, -14), (-6, -22), (6, -22), (6, -14))
    ln(s, (-5, -5), (-5, 15), w=3.5)
    ln(s, (5, -5), (5, 15), w=3.5)


def cargo(s):
    loop(s, (0, -24), (22, -13), (22, 13), (0, 24), (-22, 13), (-22, -13))
    ln(s, (-22, -13), (0, -2), (22, -13))
    ln(s, (0, -2), (0, 24))


def lock(s, open_=False):
    s.rect(-17, -4, 34, 26, rx=4, fill=W)
    if open_:
        arc(s, -12, -6, 10, 180, 360)
        ln(s, (-22, -6), (-22, -2))
    else:
        arc(s, 0, -6, 11, 180, 360)
        ln(s, (-11, -6), (-11, -2))
        ln(s, (11, -6), (11, -2))


# The dialog's continue button: a chevron pointing on, for a pointer.
def next_icon(s):
    ln(s, (-8, -18), (10, 0), (-8, 18), w=6)
    ln(s, (-22, -12), (-10, 0), (-22, 12), w=4)


# The same button on a touch screen: a fingertip in the ring of a tap.
def tap(s):
    dot(s, 0, 0, 8)
    ring(s, 0, 0, 19)


ICONS = {
    "Attack": attack, "Defence": defence, "Thruster": thruster, "Repair": repair, "RepairAll": repair_all,
    "Map": map_icon, "Pause": pause, "Play": play, "Speed": speed, "Save": save, "Load": load, "Cloud": cloud,
    "Settings": settings, "Close": close, "Back": back, "Research": research, "Loadout": loadout,
    "Missions": missions, "Station": station, "Formation": formation, "HyperJump": hyper_jump, "Wait": wait,
    "Info": info, "Warning": warning, "Credits": credits, "Reputation": reputation, "Objectives": objectives,
    "Tips": tips, "Store": store, "Community": community, "Feedback": feedback, "Hide": hide, "Sell": sell,
    "Buy": buy, "Scrap": scrap, "Cargo": cargo, "Lock": lambda s: lock(s), "Unlock": lambda s: lock(s, True),
    "Next": next_icon, "Tap": tap,
}

for _name, _draw in ICONS.items():
    register(f"ui/icons/{_name}", icon(_draw))
