"""Stations seen from above. They spin in play, so each is built around its centre: faction 1 in
rings, faction 2 in crosses, the pirates in lopsided scrap. Level 1 to 4 grow from 12 to 30 units."""

import random

from palette import FACTION1, FACTION2, PIRATE
from parts import PX_PER_UNIT, plate, lights, rivets
from registry import register
from svg import Svg, darken, lighten, polar

SIZES = {1: 12, 2: 18, 3: 24, 4: 30}


def canvas(level):
    px = SIZES[level] * PX_PER_UNIT
    return Svg(px, px, scale=px / 100)


def band(s, r, width, pal, colour=None):
    """A ring band lit from above: dark rim, body, bright inner line."""
    c = colour or pal.hull
    s.circle(0, 0, r, fill="none", stroke=pal.edge, stroke_width=width + s.px(2.4))
    s.circle(0, 0, r, fill="none", stroke=s.linear([(0, lighten(c, 0.35)), (0.5, c), (1, darken(c, 0.4))], 0, 0, 0.4, 1),
             stroke_width=width)
    s.circle(0, 0, r - width * 0.28, fill="none", stroke=lighten(c, 0.4), stroke_width=width * 0.12,
             stroke_opacity=0.7)


def rotated(s, deg, draw):
    s.open(transform=f"rotate({deg:.3f})")
    draw()
    s.close()


def spoke(s, deg, r0, r1, width, pal):
    rotated(s, deg, lambda: s.rect(r0, -width / 2, r1 - r0, width, fill=s.linear(
        [(0, lighten(pal.hull_dark, 0.2)), (0.5, pal.hull), (1, pal.hull_dark)], 0, 0, 0, 1),
        stroke=pal.edge, stroke_width=s.px(1.0)))


def pod(s, deg, r, w, h, colour, pal, rx=None):
    rotated(s, deg, lambda: s.crect(r, 0, w, h, rx=rx, fill=s.linear(
        [(0, lighten(colour, 0.3)), (0.5, colour), (1, darken(colour, 0.4))], 0, 0, 0, 1),
        stroke=pal.edge, stroke_width=s.px(1.2)))


def hub(s, r, pal, core, glow):
    s.circle(0, 0, r, fill=s.radial([(0, lighten(pal.hull, 0.4)), (0.7, pal.hull), (1, pal.hull_dark)], 0.4, 0.35, 0.7),
             stroke=pal.edge, stroke_width=s.px(1.6))
    s.circle(0, 0, r * 0.62, fill=core, stroke=pal.edge, stroke_width=s.px(1.0))
    s.glow(0, 0, r * 0.5, glow, 0.9, core="#ffffff")


def ring_lights(s, r, n, size, colour, offset=0.0):
    lights(s, [polar(0, 0, r, offset + i * 360 / n) for i in range(n)], size, colour, mirrored=False)


def solar(s, deg, r0, length, width, pal, colour):
    def draw():
        s.rect(r0, -width / 2, length, width, fill=s.linear([(0, lighten(colour, 0.35)), (1, darken(colour, 0.35))],
                                                             0, 0, 1, 1), stroke=pal.edge, stroke_width=s.px(0.9))
        for i in range(1, 4):
            x = r0 + length * i / 4
            s.line(x, -width / 2, x, width / 2, stroke=pal.edge, stroke_width=s.px(0.7), stroke_opacity=0.6)
        s.line(r0, 0, r0 + length, 0, stroke=pal.edge, stroke_width=s.px(0.7), stroke_opacity=0.6)
    rotated(s, deg, draw)


# faction 1: concentric rings, blue pods and solar petals

def faction1(level):
    P = FACTION1
    s = canvas(level)
    blue = P.plate
    if level >= 3:
        for i in range(level * 2):
            solar(s, 360 / (level * 2) * (i + 0.5), 30, 18 if level == 4 else 16, 7, P, blue)
    n_spokes = {1: 3, 2: 4, 3: 6, 4: 8}[level]
    outer = {1: 40, 2: 40, 3: 30, 4: 30}[level]
    for i in range(n_spokes):
        spoke(s, i * 360 / n_spokes, 8, outer, 7 if level < 3 else 3.5, P)
    if level < 3:
        band(s, 22, 5, P, blue)
    band(s, outer, 10 if level < 3 else 6, P)
    for i in range(n_spokes):
        pod(s, i * 360 / n_spokes + 180 / n_spokes, outer, 12 if level < 3 else 10, 15 if level < 3 else 12, blue,
            P, rx=3)
        if level < 3:
            pod(s, i * 360 / n_spokes, outer, 7, 12, P.hull_light, P, rx=2)
    if level == 4:
        band(s, 47, 3.5, P, P.hull_light)
        for i in range(4):
            pod(s, i * 90 + 45, 47, 5, 9, blue, P, rx=1.5)
    if level >= 3:
        band(s, 17, 4.5, P, blue)
    hub(s, 13 if level < 3 else 10, P, P.plate_dark, P.accent_light)
    ring_lights(s, outer, n_spokes * 2, 0.9, P.accent_light, 90 / n_spokes)
    if level == 4:
        ring_lights(s, 47, 16, 0.7, P.accent_light)
    return s


# faction 2: crosses of heavy modules around a square core

def faction2(level):
    P = FACTION2
    s = canvas(level)
    amber = P.accent
    arms = 4 if level < 3 else 8
    reach = {1: 44, 2: 46, 3: 46, 4: 40}[level]
    for i in range(arms):
        deg = i * 360 / arms
        long_arm = i % 2 == 0 or level < 3
        r1 = reach if long_arm else reach * 0.72
        width = 12 if long_arm else 8
        spoke(s, deg, 8, r1 - 8, width, P)

        def modules(r1=r1, width=width, long_arm=long_arm):
            for x in (16, 24, 32)[:2 if long_arm else 1]:
                s.line(x, -width / 2, x, width / 2, stroke=P.edge, stroke_width=s.px(1.0), stroke_opacity=0.7)
            if long_arm:
                s.crect(22, 0, 8, width + 10, fill=s.linear([(0, P.hull_light), (1, P.hull_dark)], 0, 0, 0, 1),
                        stroke=P.edge, stroke_width=s.px(1.0))
                s.crect(22, 0, 2, width + 8, fill=amber, opacity=0.9)
            s.crect(r1 - 6, 0, 12, width + 8, rx=1.5, fill=s.linear(
                [(0, lighten(P.plate, 0.3)), (0.5, P.plate), (1, P.hull_dark)], 0, 0, 0, 1), stroke=P.edge,
                stroke_width=s.px(1.2))
            s.crect(r1 - 8.5, 0, 2.4, width + 6, fill=amber)
        rotated(s, deg, modules)
    if level >= 2:
        s.poly([polar(0, 0, 26, 22.5 + i * 45) for i in range(8)], fill="none", stroke=P.edge,
               stroke_width=s.px(2.4) + 7)
        s.poly([polar(0, 0, 26, 22.5 + i * 45) for i in range(8)], fill="none", stroke=P.plate, stroke_width=7)
        s.poly([polar(0, 0, 26, 22.5 + i * 45) for i in range(8)], fill="none", stroke=amber, stroke_width=0.8,
               stroke_opacity=0.8)
    if level == 4:
        for i in range(4):
            x, y = polar(0, 0, 40, 45 + i * 90)
            s.crect(x, y, 14, 14, fill=s.linear([(0, P.hull_light), (1, P.hull_dark)], 0, 0, 1, 1), stroke=P.edge,
                    stroke_width=s.px(1.4))
            s.crect(x, y, 7, 7, fill=P.plate_dark, stroke=amber, stroke_width=s.px(1.2))
            lights(s, [(x, y)], 1.1, amber, mirrored=False)
        s.rect(-40, -40, 80, 80, fill="none", stroke=P.edge, stroke_width=4 + s.px(2.4))
        s.rect(-40, -40, 80, 80, fill="none", stroke=P.hull, stroke_width=4)
    core = 14 if level < 3 else 16
    s.crect(0, 0, core * 1.4, core * 1.4, rx=2, fill=s.linear([(0, P.hull_light), (0.5, P.hull), (1, P.hull_dark)],
                                                                 0, 0, 1, 1), stroke=P.edge, stroke_width=s.px(1.6))
    s.open(transform="rotate(45)")
    s.crect(0, 0, core * 0.95, core * 0.95, fill=P.plate_dark, stroke=P.edge, stroke_width=s.px(1.0))
    s.close()
    s.glow(0, 0, core * 0.45, amber, 0.95, core="#fff4e0")
    for i in range(arms):
        deg = i * 360 / arms
        r1 = reach if (i % 2 == 0 or level < 3) else reach * 0.72
        lights(s, [polar(0, 0, r1 - 1.5, deg)], 1.1, amber, mirrored=False)
    return s


# pirates: a captured rock or hulk with containers and spikes welded on at odd angles

def pirate(level):
    P = PIRATE
    rng = random.Random(f"pirate-station-{level}")
    s = canvas(level)
    bone, black = P.accent, P.plate
    if level >= 2:
        # a broken ring of salvaged girders
        r = 36 if level < 4 else 40
        gap0 = rng.uniform(0, 360)
        n = 7 + level
        for i in range(n):
            a0 = gap0 + i * 300 / n
            p0, p1 = polar(0, 0, r, a0), polar(0, 0, r, a0 + 300 / n - 4)
            s.line(*p0, *p1, stroke=P.edge, stroke_width=6 + s.px(2.2), stroke_linecap="round")
            s.line(*p0, *p1, stroke=P.hull if i % 3 else black, stroke_width=6, stroke_linecap="round")
        for i in range(level + 1):
            deg = gap0 + rng.uniform(10, 290)
            spoke(s, deg, 10, r, 3.5, P)
    core = {1: 24, 2: 17, 3: 18, 4: 20}[level]
    if level == 1:
        for deg in (20, 140, 250):
            spoke(s, deg, 10, 44, 4, P)
            pod(s, deg, 44, 7, 11, P.hull, P, rx=1)
    n_boxes = 3 + level * 2
    for i in range(n_boxes):
        deg = i * 360 / n_boxes + rng.uniform(-12, 12)
        r = rng.uniform(core, core + 6 + level * 2)
        w, h = rng.uniform(8, 13), rng.uniform(6, 10)
        col = [P.hull, black, bone, darken(P.hull, 0.3)][i % 4]
        rotated(s, deg + rng.uniform(-8, 8), lambda r=r, w=w, h=h, col=col: plate(
            s, [(r - w / 2, -h / 2), (r + w / 2, -h / 2), (r + w / 2, h / 2), (r - w / 2, h / 2)], col,
            darken(col, 0.45), edge=P.edge, edge_px=1.0))
    # spikes pointing outwards
    for i in range(3 + level):
        deg = rng.uniform(0, 360)
        r0 = rng.uniform(core - 4, core + 2)
        length = rng.uniform(8, 12 + level * 2.5)
        rotated(s, deg, lambda r0=r0, length=length: s.poly(
            [(r0, -2.2), (r0 + length, 0), (r0, 2.2)], fill=s.linear([(0, bone), (1, darken(bone, 0.4))], 0, 0, 1, 0),
            stroke=P.edge, stroke_width=s.px(0.9)))
    # the core: a lumpy captured asteroid
    pts = []
    for i in range(14):
        rr = core + rng.uniform(-2.5, 2.5)
        pts.append(polar(0, 0, rr, i * 360 / 14))
    s.poly(pts, fill=s.radial([(0, "#6e5a4e"), (0.7, "#4a3a31"), (1, "#2a201b")], 0.4, 0.35, 0.75), stroke=P.edge,
           stroke_width=s.px(1.6), stroke_linejoin="round")
    for i in range(4):
        x, y = polar(0, 0, rng.uniform(4, 10), rng.uniform(0, 360))
        s.circle(x, y, rng.uniform(1.5, 3), fill="#2a201b", opacity=0.7)
    s.crect(2, -1, 12, 9, fill=P.hull, stroke=P.edge, stroke_width=s.px(1.0))
    rivets(s, [(-3, -4.5), (7, -4.5), (-3, 2.5), (7, 2.5)], 0.6, black)
    s.crect(-7, 4, 6, 6, fill=black, stroke=P.edge, stroke_width=s.px(0.8))
    s.glow(2, -1, 4, P.engine, 0.9, core="#fff2de")
    for i in range(3 + level):
        x, y = polar(0, 0, rng.uniform(20, 30 + level * 3), rng.uniform(0, 360))
        lights(s, [(x, y)], 0.9, P.engine, mirrored=False)
    return s


for _level in SIZES:
    register(f"ships/faction1/Station{_level}", lambda lv=_level: faction1(lv))
    register(f"ships/faction2/Station{_level}", lambda lv=_level: faction2(lv))
    register(f"ships/pirate/Station{_level}", lambda lv=_level: pirate(lv))
