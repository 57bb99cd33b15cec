"""Backdrop: tileable star layers, nebulae, planets, moons, asteroids, derelict hulks and dust."""

import math
import random

from parts import PX_PER_UNIT
from registry import register
from effects import blob_path
from svg import Svg, polar

STAR_TINTS = ["#ffffff", "#ffffff", "#dfe9ff", "#cfe0ff", "#fff3dc", "#ffe2c4"]


def wrapped(x, y, r, size):
    """Copies of a point across the tile's edges so that the layer tiles without seams."""
    xs = [x] + ([x + size] if x - r < 0 else []) + ([x - size] if x + r > size else [])
    ys = [y] + ([y + size] if y - r < 0 else []) + ([y - size] if y + r > size else [])
    return [(a, b) for a in xs for b in ys]


def starfield(seed, count, r_range, alpha_range, glow_share):
    rng = random.Random(seed)
    size = 1024
    s = Svg(size, size, centre=False)
    halo = {t: s.radial([(0, t, 0.55), (0.3, t, 0.2), (1, t, 0)]) for t in STAR_TINTS}
    for _ in range(count):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(*r_range)
        alpha = rng.uniform(*alpha_range)
        tint = rng.choice(STAR_TINTS)
        lit = rng.random() < glow_share
        reach = r * 5 if lit else r
        for px, py in wrapped(x, y, reach, size):
            if lit:
                s.circle(px, py, reach, fill=halo[tint], opacity=round(alpha, 2))
            s.circle(px, py, r, fill=tint, fill_opacity=round(alpha, 2))
    return s


NEBULA = {
    1: ("#2a6fd6", "#37c6e0", "#8fd8ff"),
    2: ("#7b2fd0", "#d24fc8", "#f0a0ff"),
    3: ("#c2572a", "#e08a4a", "#ffd0a0"),
    4: ("#1f4fa0", "#6b3de0", "#4fd0d8"),
}


def nebula(n):
    """Overlapping soft clouds kept well inside the canvas so every edge fades out."""
    rng = random.Random(f"nebula-{n}")
    w, h = 1024, 768
    s = Svg(w, h)
    colours = NEBULA[n]
    fills = {c: s.radial([(0, c, 1), (0.4, c, 0.6), (1, c, 0)]) for c in colours}
    dark = s.radial([(0, "#05070d", 1), (0.5, "#05070d", 0.5), (1, "#05070d", 0)])
    # a loose curved spine gives the cloud a shape instead of a round blot
    bend, tilt = rng.uniform(-0.5, 0.5), rng.uniform(-0.35, 0.35)
    for i in range(60):
        t = rng.uniform(-1, 1)
        x = t * 360
        y = tilt * x + bend * 160 * (1 - t * t) + rng.gauss(0, 70)
        r = rng.uniform(90, 230) * (1.1 - abs(t) * 0.45)
        r = min(r, w / 2 - abs(x) - 8, h / 2 - abs(y) - 8)
        if r < 25:
            continue
        colour = colours[0] if i % 3 == 0 else colours[1] if i % 3 == 1 else colours[2]
        alpha = 0.1 + 0.12 * rng.random() if colour != colours[2] else 0.06 + 0.08 * rng.random()
        s.circle(x, y, r, fill=fills[colour], opacity=round(alpha, 3))
    for _ in range(6):
        x, y = rng.uniform(-220, 220), rng.uniform(-120, 120)
        r = rng.uniform(40, 90)
        s.circle(x, y, r, fill=dark, opacity=0.25)
    for _ in range(30):
        x, y = rng.gauss(0, 170), rng.gauss(0, 110)
        if abs(x) < w / 2 - 20 and abs(y) < h / 2 - 20:
            r = rng.uniform(0.8, 1.8)
            s.circle(x, y, r * 4, fill=fills[colours[2]], opacity=0.5)
            s.circle(x, y, r, fill="#ffffff", fill_opacity=0.9)
    return s


def band_polygon(radius, top, bottom, steps=160):
    """A band between two curves y=top(x) and y=bottom(x), clamped to a disc of `radius`."""
    xs = [-radius + 2 * radius * i / steps for i in range(steps + 1)]
    half = [math.sqrt(max(0.0, radius * radius - x * x)) for x in xs]
    upper = [(x, max(-hh, min(hh, top(x)))) for x, hh in zip(xs, half)]
    lower = [(x, max(-hh, min(hh, bottom(x)))) for x, hh in zip(xs, half)]
    return upper + list(reversed(lower))


def sphere_shade(s, r, light=(-0.35, -0.35), strength=0.85):
    """Night side: a dark radial wash centred away from the light."""
    s.circle(0, 0, r, fill=s.radial([(0, "#000000", 0), (0.55, "#000000", 0.05), (0.85, "#000000", strength * 0.7),
                                     (1, "#000000", strength)], 0.5 + light[0], 0.5 + light[1], 0.95))


def atmosphere(s, r, colour, width=0.12):
    s.circle(0, 0, r * (1 + width), fill=s.radial([(0, colour, 0), (1 / (1 + width), colour, 0.55), (1, colour, 0)],
                                                  0, 0, r * (1 + width), user=True))


def planet_disc(s, r, stops):
    s.circle(0, 0, r, fill=s.radial(stops, 0.38, 0.36, 0.75))


def banded(s, rng, r, colours, n_bands, wave):
    for i in range(n_bands):
        y0 = -r + 2 * r * rng.uniform(0, 1)
        h = r * rng.uniform(0.05, 0.18)
        a, f, ph = rng.uniform(0.5, 1.5) * wave * r, rng.uniform(1.5, 4) / r, rng.uniform(0, 6.3)
        col = colours[i % len(colours)]
        s.poly(band_polygon(r, lambda x: y0 + a * math.sin(f * x + ph),
                            lambda x: y0 + h + a * math.sin(f * x + ph + 0.6)), fill=col,
               fill_opacity=round(rng.uniform(0.35, 0.7), 2))


def blobs_inside(s, rng, r, count, colour, size, alpha, squash=1.0):
    """Irregular patches (land, cloud) that stay inside the disc."""
    for _ in range(count):
        d = rng.uniform(0, r * 0.78)
        x, y = polar(0, 0, d, rng.uniform(0, 360))
        rr = min(rng.uniform(*size) * r, (r - d) * 0.9)
        if rr <= 2:
            continue
        radii = [rr * rng.uniform(0.55, 1.0) for _ in range(9)]
        s.open(transform=f"translate({x:.2f},{y:.2f}) scale(1,{squash:.3f})")
        s.path(blob_path(0, 0, radii, rng.uniform(0, 360)), fill=colour, fill_opacity=alpha)
        s.close()


def ring(s, r, tilt, colour, front):
    """Half of a planetary ring: the far half before the disc, the near half after it."""
    rx, ry = r * 1.9, r * 0.42
    sweep = 1 if front else 0
    s.open(transform=f"rotate({tilt})")
    for width, op, rr in ((r * 0.16, 0.45, 1.0), (r * 0.05, 0.7, 0.86), (r * 0.03, 0.5, 1.12)):
        a, b = rx * rr, ry * rr
        s.path(f"M{-a:.2f} 0 A{a:.2f} {b:.2f} 0 0 {sweep} {a:.2f} 0", fill="none", stroke=colour,
               stroke_width=width, stroke_opacity=op)
    s.close()


def planet(n):
    rng = random.Random(f"planet-{n}")
    spec = {
        1: (320, "ocean"), 2: (288, "desert"), 3: (448, "gas"), 4: (256, "ice"), 5: (272, "lava"), 6: (480, "ringed"),
    }[n]
    size, kind = spec
    ringed = kind == "ringed"
    s = Svg(size, size * (0.62 if ringed else 1) if ringed else size)
    r = size * (0.24 if ringed else 0.44)
    if ringed:
        ring(s, r, -12, "#d8c4f0", front=False)
    if kind == "ocean":
        atmosphere(s, r, "#7fd0ff")
        planet_disc(s, r, [(0, "#5fb0e8"), (0.6, "#1f6fb0"), (1, "#0d3a6a")])
        blobs_inside(s, rng, r, 6, "#5a8a54", (0.14, 0.3), 0.85)
        blobs_inside(s, rng, r, 5, "#b8a070", (0.05, 0.1), 0.6)
        blobs_inside(s, rng, r, 16, "#ffffff", (0.06, 0.18), 0.5, squash=0.5)
    elif kind == "desert":
        atmosphere(s, r, "#ffc890", 0.08)
        planet_disc(s, r, [(0, "#f2c18a"), (0.6, "#c47a3e"), (1, "#7a4320")])
        banded(s, rng, r, ["#a85f2c", "#e0a468", "#8c4c24"], 9, 0.04)
        blobs_inside(s, rng, r, 6, "#6a3a1c", (0.04, 0.1), 0.5)
    elif kind == "gas":
        atmosphere(s, r, "#ffe0b0", 0.06)
        planet_disc(s, r, [(0, "#f0dcb8"), (0.6, "#c9a27a"), (1, "#7a5a3e")])
        banded(s, rng, r, ["#a8805c", "#e8d0a8", "#8a6446", "#d8b48a"], 16, 0.03)
        s.ellipse(r * 0.28, r * 0.32, r * 0.16, r * 0.08, fill="#b0603a", fill_opacity=0.8)
    elif kind == "ice":
        atmosphere(s, r, "#dffcff", 0.1)
        planet_disc(s, r, [(0, "#ffffff"), (0.55, "#bfe6f2"), (1, "#6a9ab0")])
        banded(s, rng, r, ["#e8f8ff", "#a8d4e4"], 6, 0.05)
        s.poly(band_polygon(r, lambda x: -r, lambda x: -r * 0.72 + 0.05 * r * math.sin(x / r * 9)), fill="#ffffff",
               fill_opacity=0.8)
        s.poly(band_polygon(r, lambda x: r * 0.78 + 0.04 * r * math.sin(x / r * 7), lambda x: r), fill="#ffffff",
               fill_opacity=0.7)
    elif kind == "lava":
        atmosphere(s, r, "#ff8a4a", 0.07)
        planet_disc(s, r, [(0, "#5a4640"), (0.6, "#3a2a26"), (1, "#1a1210")])
        blobs_inside(s, rng, r, 8, "#241a17", (0.1, 0.22), 0.7)
        for _ in range(9):
            d = rng.uniform(0, r * 0.6)
            a = rng.uniform(0, 360)
            x, y = polar(0, 0, d, a)
            heading = rng.uniform(0, 360)
            pts = [(x, y)]
            for _ in range(7):
                heading += rng.uniform(-35, 35)
                x, y = polar(x, y, r * 0.09, heading)
                if math.hypot(x, y) > r * 0.9:
                    break
                pts.append((x, y))
            s.polyline(pts, stroke="#ff6a20", stroke_width=r * 0.05, stroke_opacity=0.35, stroke_linejoin="round",
                       stroke_linecap="round")
            s.polyline(pts, stroke="#ffb050", stroke_width=r * 0.014, stroke_linejoin="round", stroke_linecap="round")
    else:
        atmosphere(s, r, "#e0b0ff", 0.07)
        planet_disc(s, r, [(0, "#d0a8f0"), (0.6, "#8a5ac8"), (1, "#3e2470")])
        banded(s, rng, r, ["#b890e8", "#6a40a8", "#e0c8f8"], 12, 0.03)
    sphere_shade(s, r)
    if ringed:
        ring(s, r, -12, "#d8c4f0", front=True)
    return s


def crater(s, x, y, r):
    s.circle(x, y, r, fill="#000000", fill_opacity=0.25)
    s.circle(x + r * 0.18, y + r * 0.18, r * 0.78, fill="#ffffff", fill_opacity=0.08)


def moon(n):
    rng = random.Random(f"moon-{n}")
    size = {1: 128, 2: 160}[n]
    s = Svg(size, size)
    r = size * 0.46
    planet_disc(s, r, [(0, "#d4d0cc"), (0.6, "#9a948e"), (1, "#5a5550")] if n == 1
                else [(0, "#d8c8b0"), (0.6, "#a08a6e"), (1, "#5e4e3c")])
    for _ in range(12):
        d = rng.uniform(0, r * 0.8)
        x, y = polar(0, 0, d, rng.uniform(0, 360))
        crater(s, x, y, min(rng.uniform(0.05, 0.16) * r, (r - d) * 0.9))
    sphere_shade(s, r, strength=0.9)
    return s


ROCK = [("#8a7d70", "#5e5248", "#2e2722"), ("#7a7068", "#544a44", "#26211e"), ("#8e8070", "#645546", "#2e261f")]


def asteroid(n):
    """Lumpy rock lit from the upper left, pitted by a few craters. Sizes 1 to 6 units."""
    rng = random.Random(f"asteroid-{n}")
    size = n * PX_PER_UNIT
    s = Svg(size, size, scale=size / 100)
    light, mid, dark = ROCK[n % 3]
    count = 9 + n
    waves = [(k, rng.uniform(0.4, 1.0) / k, rng.uniform(0, 6.3)) for k in (2, 3, 5)]
    radii = []
    for i in range(count):
        a = 2 * math.pi * i / count
        radii.append(36 + 9 * sum(amp * math.sin(k * a + ph) for k, amp, ph in waves) + rng.uniform(-2.5, 2.5))
    pts = [polar(0, 0, rr, i * 360 / count) for i, rr in enumerate(radii)]
    s.poly(pts, fill=s.radial([(0, light), (0.55, mid), (1, dark)], 0.38, 0.34, 0.8), stroke="#15110e",
           stroke_width=s.px(1.2), stroke_linejoin="round")
    # facets catch light on the upper left
    for i in range(0, count, 3):
        p0, p1 = pts[i], pts[(i + 1) % count]
        s.poly([p0, p1, (p1[0] * 0.55, p1[1] * 0.55), (p0[0] * 0.6, p0[1] * 0.6)], fill=dark if p0[1] > 0 else light,
               fill_opacity=0.35)
    for _ in range(2 + n):
        d = rng.uniform(0, 24)
        x, y = polar(0, 0, d, rng.uniform(0, 360))
        crater(s, x, y, rng.uniform(2.5, 6))
    return s


def derelict(n):
    """A dead hull drifting with its back broken: faded plating, holes, one dim light still on."""
    rng = random.Random(f"derelict-{n}")
    units = {1: 8, 2: 12}[n]
    px = units * PX_PER_UNIT
    s = Svg(px, round(px * 0.5), scale=px / 100)
    hull_light, hull, hull_dark, edge = "#6a6e74", "#4a4d52", "#2c2e31", "#0e0f10"
    fill = s.linear([(0, hull), (0.38, hull_light), (0.55, hull), (1, hull_dark)], 0, 0, 0, 1)
    if n == 1:
        body = [(48, 0), (38, -7), (12, -12), (-4, -20), (-14, -20), (-16, -12), (-24, -13), (-27, -6), (-31, -10),
                (-34, -2), (-38, -6), (-36, 4), (-30, 12), (-16, 13), (-10, 20), (2, 20), (10, 12), (38, 7)]
        s.poly(body, fill=fill, stroke=edge, stroke_width=s.px(1.4), stroke_linejoin="round")
        s.poly([(-44, -4), (-40, -11), (-46, -14)], fill=hull_dark, stroke=edge, stroke_width=s.px(1.0))
        s.poly([(-44, 8), (-48, 14), (-42, 15)], fill=hull_dark, stroke=edge, stroke_width=s.px(1.0))
        holes = [(6, -3, 5, 3), (-18, 4, 4, 3), (22, 2, 3, 2)]
    else:
        body = [(48, -3), (40, -10), (20, -14), (10, -22), (-6, -22), (-8, -14), (-12, -12), (-16, -16), (-18, -8),
                (-22, -12), (-24, -4), (-20, 2), (-24, 8), (-18, 14), (-4, 16), (0, 22), (14, 22), (18, 14),
                (40, 8), (48, 2)]
        s.poly(body, fill=fill, stroke=edge, stroke_width=s.px(1.4), stroke_linejoin="round")
        tail = [(-30, -10), (-36, -14), (-46, -13), (-48, 0), (-46, 12), (-36, 13), (-30, 6), (-33, 0)]
        s.poly(tail, fill=fill, stroke=edge, stroke_width=s.px(1.4), stroke_linejoin="round")
        holes = [(14, -6, 6, 4), (30, 3, 4, 2.5), (-40, 4, 3, 2.5)]
    for x, y, rx, ry in holes:
        s.ellipse(x, y, rx, ry, fill="#050506", stroke="#1c1d1f", stroke_width=s.px(1.0))
        s.ellipse(x - rx * 0.2, y + ry * 0.1, rx * 0.5, ry * 0.4, fill="#ff7a2a", fill_opacity=0.25)
    for _ in range(7):
        x, y = rng.uniform(-30, 38), rng.uniform(-10, 10)
        s.line(x, y - rng.uniform(3, 8), x, y + rng.uniform(3, 8), stroke=edge, stroke_width=s.px(0.9),
               stroke_opacity=0.55)
    for _ in range(5):
        x, y = rng.uniform(-30, 36), rng.uniform(-11, 11)
        s.rect(x, y, rng.uniform(4, 9), rng.uniform(2, 5), fill=hull_dark, fill_opacity=0.7)
    s.glow(36, -5, 3.5, "#9fe3ff", 0.6)
    s.circle(36, -5, 0.8, fill="#e6f8ff")
    return s


def space_dust():
    """Faint motes and wisps on a 256 px tile, seamless on every side."""
    rng = random.Random("dust")
    size = 256
    s = Svg(size, size, centre=False)
    wisp = s.radial([(0, "#c8d4e8", 1), (1, "#c8d4e8", 0)])
    for _ in range(5):
        x, y, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(30, 60)
        for px, py in wrapped(x, y, r, size):
            s.circle(px, py, r, fill=wisp, opacity=0.05)
    for _ in range(70):
        x, y, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(0.5, 1.3)
        for px, py in wrapped(x, y, r, size):
            s.circle(px, py, r, fill="#dfe6f2", fill_opacity=round(rng.uniform(0.2, 0.55), 2))
    return s


register("scenery/Starfield1", lambda: starfield("stars-1", 70, (1.3, 2.4), (0.8, 1.0), 0.8))
register("scenery/Starfield2", lambda: starfield("stars-2", 260, (0.8, 1.4), (0.55, 0.85), 0.2))
register("scenery/Starfield3", lambda: starfield("stars-3", 900, (0.45, 0.85), (0.25, 0.55), 0.0))
for _n in range(1, 5):
    register(f"scenery/Nebula{_n}", lambda n=_n: nebula(n))
for _n in range(1, 7):
    register(f"scenery/Planet{_n}", lambda n=_n: planet(n))
    register(f"scenery/Asteroid{_n}", lambda n=_n: asteroid(n))
register("scenery/Moon1", lambda: moon(1))
register("scenery/Moon2", lambda: moon(2))
def derelict_dish():
    """The sensor dish that still turns on a derelict hulk: a deep bowl on a mast, a dim tip light."""
    units = 2
    px = units * PX_PER_UNIT
    s = Svg(px, px, scale=px / 100)
    rim, bowl, dark, edge = "#8a8f96", "#5a5e64", "#33363a", "#0e0f10"
    fill = s.linear([(0, rim), (0.5, bowl), (1, dark)], 0, 0, 1, 0)
    s.poly([(-6, 8), (6, 8), (9, 46), (-9, 46)], fill=dark, stroke=edge, stroke_width=s.px(1.2))
    outer = [(x, -24 + 34 * (x / 44) ** 2 * -1 + 34) for x in range(-44, 45, 4)]
    inner = [(x, -24 + 20 * (x / 36) ** 2 * -1 + 20) for x in range(36, -37, -4)]
    s.poly(outer + inner, fill=fill, stroke=edge, stroke_width=s.px(1.4), stroke_linejoin="round")
    s.line(0, 6, 0, -30, stroke=rim, stroke_width=s.px(2.2))
    s.glow(0, -32, 8, "#9fe3ff", 0.6)
    s.circle(0, -32, 2.4, fill="#e6f8ff")
    return s


register("scenery/Derelict1", lambda: derelict(1))
register("scenery/Derelict2", lambda: derelict(2))
register("scenery/DerelictDish", derelict_dish)
register("scenery/SpaceDust", space_dust)
