"""Wrecks: clusters of burnt plating with embers still glowing, dark enough for any side."""

import math
import random

from parts import PX_PER_UNIT
from registry import register
from svg import Svg, darken, lighten, polar

BURNT = ["#3a3430", "#2e2a27", "#453c35", "#26231f"]
EDGE = "#0b0a09"
EMBER = "#ff7a2a"
EMBER_HOT = "#ffd08a"


def shard(s, rng, cx, cy, size):
    """An irregular torn plate: a rough polygon with a scorched gradient and a bright torn edge."""
    n = rng.randint(5, 7)
    base = rng.uniform(0, 360)
    pts = []
    for i in range(n):
        a = base + i * 360 / n + rng.uniform(-18, 18)
        r = size * rng.uniform(0.45, 1.0)
        pts.append(polar(cx, cy, r, a))
    col = rng.choice(BURNT)
    s.poly(pts, fill=s.linear([(0, lighten(col, 0.2)), (0.6, col), (1, darken(col, 0.5))], 0, 0, 0.6, 1),
           stroke=EDGE, stroke_width=s.px(1.2), stroke_linejoin="round")
    # a panel seam or two across the plate
    a = math.radians(rng.uniform(0, 180))
    dx, dy = math.cos(a) * size * 0.5, math.sin(a) * size * 0.5
    s.line(cx - dx, cy - dy, cx + dx, cy + dy, stroke=EDGE, stroke_width=s.px(0.9), stroke_opacity=0.6)
    return pts


def wreck(units, seed, n_shards, n_embers, spread=0.72):
    rng = random.Random(seed)
    px = round(units * PX_PER_UNIT)
    s = Svg(px, px, scale=px / 100)
    s.circle(0, 0, 46, fill=s.radial([(0, "#000000", 0.35), (1, "#000000", 0)], 0, 0, 46, user=True))
    spots = []
    for i in range(n_shards):
        a = rng.uniform(0, 360)
        d = 40 * spread * math.sqrt(rng.uniform(0.02, 1))
        size = rng.uniform(9, 17) * (1.25 if i < 3 else 1)
        x, y = polar(0, 0, d, a)
        spots.append((x, y, size))
    spots.sort(key=lambda p: -p[2])
    for x, y, size in spots:
        pts = shard(s, rng, x, y, size)
        if rng.random() < 0.5:
            # glowing torn edge along one side
            p0, p1 = rng.sample(pts, 2)
            s.line(*p0, *p1, stroke=EMBER, stroke_width=s.px(1.4), stroke_opacity=0.7, stroke_linecap="round")
    for _ in range(n_embers):
        x, y, size = rng.choice(spots)
        ex, ey = x + rng.uniform(-0.4, 0.4) * size, y + rng.uniform(-0.4, 0.4) * size
        r = rng.uniform(1.2, 2.6)
        s.glow(ex, ey, r * 3, EMBER, 0.75)
        s.circle(ex, ey, r * 0.6, fill=EMBER_HOT)
    return s


def station_wreck():
    """A broken ring with snapped spokes around a gutted hub."""
    rng = random.Random("station-wreck")
    px = 20 * PX_PER_UNIT
    s = Svg(px, px, scale=px / 100)
    s.circle(0, 0, 48, fill=s.radial([(0, "#000000", 0.35), (1, "#000000", 0)], 0, 0, 48, user=True))
    arcs = [(10, 70), (95, 150), (170, 215), (240, 320)]
    for a0, a1 in arcs:
        steps = 8
        pts_out = [polar(0, 0, 40 + rng.uniform(-1, 1), a0 + (a1 - a0) * i / steps) for i in range(steps + 1)]
        pts_in = [polar(0, 0, 33 + rng.uniform(-1, 1), a0 + (a1 - a0) * i / steps) for i in reversed(range(steps + 1))]
        s.poly(pts_out + pts_in, fill=s.linear([(0, "#4a423b"), (1, "#1f1c19")], 0, 0, 0.5, 1), stroke=EDGE,
               stroke_width=s.px(1.4), stroke_linejoin="round")
        for end in (a0, a1):
            x, y = polar(0, 0, 36.5, end)
            s.glow(x, y, 4, EMBER, 0.7)
    for a in (40, 125, 200, 280):
        length = rng.uniform(12, 24)
        p0, p1 = polar(0, 0, 9, a), polar(0, 0, 9 + length, a + rng.uniform(-5, 5))
        s.line(*p0, *p1, stroke=EDGE, stroke_width=5.4, stroke_linecap="round")
        s.line(*p0, *p1, stroke="#3a3430", stroke_width=4, stroke_linecap="round")
    for i in range(9):
        a = rng.uniform(0, 360)
        shard(s, rng, *polar(0, 0, rng.uniform(14, 46), a), rng.uniform(4, 8))
    hub = [polar(0, 0, 12 + rng.uniform(-3, 1.5), i * 30) for i in range(12)]
    s.poly(hub, fill=s.radial([(0, "#1a1512"), (0.6, "#3a3430"), (1, "#2a2522")], 0.5, 0.5, 0.6), stroke=EDGE,
           stroke_width=s.px(1.6), stroke_linejoin="round")
    s.glow(1, -1, 6, EMBER, 0.8)
    for _ in range(10):
        x, y = polar(0, 0, rng.uniform(5, 44), rng.uniform(0, 360))
        s.glow(x, y, rng.uniform(2, 3.5), EMBER, 0.7)
    return s


register("wrecks/WreckSmall", lambda: wreck(4, "wreck-s", 5, 3, 0.6))
register("wrecks/WreckMedium", lambda: wreck(8, "wreck-m", 9, 6))
register("wrecks/WreckLarge", lambda: wreck(14, "wreck-l", 15, 10, 0.8))
register("wrecks/StationWreck", station_wreck)
