"""Shots, missiles, beam strips and turrets. Shots face +x; beam strips tile along x."""

import math

from palette import TURRET as T
from parts import PX_PER_UNIT
from registry import register
from svg import Svg, darken, lighten, soft_ellipse

# bolt colour per side: glow and core
BOLT = {
    "Player": ("#00f3ff", "#eaffff"),
    "Faction1": ("#4f84ff", "#e6eeff"),
    "Faction2": ("#f08a24", "#fff1dc"),
    "Pirate": ("#ff6b45", "#ffe9d6"),
    "Vorrax": ("#ff3df0", "#fff0fe"),
}
BODY = {
    "Player": ("#e8edf2", "#00f3ff"),
    "Faction1": ("#c4ccd6", "#3b6fe0"),
    "Faction2": ("#4a4e56", "#f08a24"),
    "Pirate": ("#9a3f2a", "#d8cdb0"),
    "Vorrax": ("#8e3de0", "#ff3df0"),
}


def px(units):
    return max(2, round(units * PX_PER_UNIT))


def bolt(side, length, width, head=0.7):
    """A light bolt: soft coloured halo, a white-hot core brightest towards its head."""
    glow, core = BOLT[side]
    s = Svg(px(length), px(width))
    w, h = s.w, s.h
    soft_ellipse(s, 0, 0, w / 2, h / 2, [(0, glow, 0.9), (0.55, glow, 0.55), (1, glow, 0)])
    s.rect(-w * 0.42, -h * 0.2, w * 0.84, h * 0.4, rx=h * 0.2,
           fill=s.linear([(0, core, 0.2), (head, core, 1), (1, core, 1)], -w * 0.42, 0, w * 0.42, 0, user=True))
    soft_ellipse(s, w * (head - 0.5) * 0.84, 0, h * 0.55, h * 0.45, [(0, "#ffffff", 1), (1, core, 0)])
    return s


def flak(side):
    glow, core = BOLT[side]
    s = Svg(px(0.4), px(0.4))
    r = s.w / 2
    s.circle(0, 0, r, fill=s.radial([(0, "#ffffff"), (0.25, core), (0.5, glow, 0.75), (1, glow, 0)], 0, 0, r,
                                    user=True))
    return s


def missile(side):
    """A missile: metal body in the side's colour, fins, a glowing exhaust behind."""
    hull, band = BODY[side]
    glow, core = BOLT[side]
    s = Svg(px(1.2), px(0.35))
    w, h = s.w, s.h
    k = h / 11
    x0 = -w / 2 + w * 0.3
    soft_ellipse(s, x0 - w * 0.04, 0, w * 0.2, h * 0.42, [(0, "#ffffff", 1), (0.3, core, 0.9), (0.6, glow, 0.6),
                                                        (1, glow, 0)])
    edge = "#15181c"
    for sgn in (-1, 1):
        s.poly([(x0 + 4 * k, sgn * 2 * k), (x0 - 1 * k, sgn * 5.2 * k), (x0 + 1 * k, sgn * 2 * k)], fill=band,
               stroke=edge, stroke_width=0.8)
    s.path(f"M{x0:.2f} {-2.3 * k:.2f} L{w / 2 - 7 * k:.2f} {-2.3 * k:.2f} Q{w / 2 - 0.5:.2f} {-2 * k:.2f} "
           f"{w / 2 - 0.5:.2f} 0 Q{w / 2 - 0.5:.2f} {2 * k:.2f} {w / 2 - 7 * k:.2f} {2.3 * k:.2f} L{x0:.2f} {2.3 * k:.2f} Z",
           fill=s.linear([(0, lighten(hull, 0.4)), (0.45, hull), (1, darken(hull, 0.45))], 0, 0, 0, 1),
           stroke=edge, stroke_width=0.8)
    s.rect(w / 2 - 11 * k, -2.3 * k, 2.2 * k, 4.6 * k, fill=band)
    return s


def serpent_missile(side):
    """The serpent: a long segmented missile with a fanged head and a winding trail."""
    hull, band = BODY[side]
    glow, core = BOLT[side]
    s = Svg(px(1.5), px(0.45))
    w, h = s.w, s.h
    k = h / 14
    tail = -w / 2 + w * 0.34
    # winding exhaust
    pts = []
    for i in range(25):
        t = i / 24
        x = tail - t * (w * 0.32)
        y = math.sin(t * math.pi * 2.2) * h * 0.22 * t
        pts.append((x, y))
    s.polyline(pts, stroke=glow, stroke_width=3.2 * k, stroke_opacity=0.35, stroke_linecap="round",
               stroke_linejoin="round")
    s.polyline(pts[:12], stroke=core, stroke_width=1.6 * k, stroke_opacity=0.85, stroke_linecap="round",
               stroke_linejoin="round")
    soft_ellipse(s, tail, 0, 4 * k, 3 * k, [(0, "#ffffff"), (0.4, core, 0.9), (1, glow, 0)])
    edge = "#15181c"
    seg = (w / 2 - 9 * k - tail) / 4
    for i in range(4):
        x = tail + i * seg
        r = (2.1 + i * 0.35) * k
        s.rect(x, -r, seg + 0.6, 2 * r, rx=r * 0.6,
               fill=s.linear([(0, lighten(hull, 0.4)), (0.45, hull), (1, darken(hull, 0.45))], 0, 0, 0, 1),
               stroke=edge, stroke_width=0.7)
        s.rect(x + seg * 0.35, -r, seg * 0.25, 2 * r, fill=band)
    hx = w / 2 - 9 * k
    s.path(f"M{hx:.2f} {-3.8 * k:.2f} Q{w / 2 - 2 * k:.2f} {-4 * k:.2f} {w / 2 - 0.5:.2f} {-1.2 * k:.2f} "
           f"L{w / 2 - 3 * k:.2f} 0 L{w / 2 - 0.5:.2f} {1.2 * k:.2f} Q{w / 2 - 2 * k:.2f} {4 * k:.2f} "
           f"{hx:.2f} {3.8 * k:.2f} Z",
           fill=s.linear([(0, lighten(hull, 0.45)), (0.5, hull), (1, darken(hull, 0.5))], 0, 0, 0, 1),
           stroke=edge, stroke_width=0.8)
    s.circle(hx + 3.5 * k, -1.6 * k, 0.9 * k, fill=core)
    s.circle(hx + 3.5 * k, 1.6 * k, 0.9 * k, fill=core)
    return s


def strip(draw):
    s = Svg(64, 16)
    draw(s)
    return s


def beam_core():
    def d(s):
        s.rect(-32, -4, 64, 8, fill=s.linear([(0, "#ffffff", 0), (0.3, "#ffffff", 0.85), (0.5, "#ffffff", 1),
                                              (0.7, "#ffffff", 0.85), (1, "#ffffff", 0)], 0, 0, 0, 1))
    return strip(d)


def beam_glow():
    def d(s):
        s.rect(-32, -8, 64, 16, fill=s.linear([(0, "#ffffff", 0), (0.35, "#ffffff", 0.35), (0.5, "#ffffff", 0.6),
                                               (0.65, "#ffffff", 0.35), (1, "#ffffff", 0)], 0, 0, 0, 1))
    return strip(d)


def wave(x0, x1, amp, period, phase, y=0.0, steps=48):
    return [(x0 + (x1 - x0) * i / steps,
             y + amp * math.sin(2 * math.pi * ((x0 + (x1 - x0) * i / steps) / period + phase)))
            for i in range(steps + 1)]


def tractor_beam():
    # interleaved ripples and pulling chevrons, periodic over the strip's 64 px
    def d(s):
        tint = "#bcd6ff"
        s.rect(-32, -6, 64, 12, fill=s.linear([(0, tint, 0), (0.5, tint, 0.3), (1, tint, 0)], 0, 0, 0, 1))
        for amp, phase, op in ((4.5, 0, 0.8), (4.5, 0.5, 0.55), (2.2, 0.25, 0.5)):
            s.polyline(wave(-34, 34, amp, 32, phase), stroke=tint, stroke_width=1.3, stroke_opacity=op,
                       stroke_linecap="butt")
        for x in (-24, 8):
            s.polyline([(x + 5, -4), (x, 0), (x + 5, 4)], stroke="#ffffff", stroke_width=1.2, stroke_opacity=0.7,
                       stroke_linecap="round", stroke_linejoin="round")
    return strip(d)


def repair_beam():
    # dashes with small crosses, periodic over the strip
    def d(s):
        tint = "#d4ffe9"
        s.rect(-32, -5, 64, 10, fill=s.linear([(0, tint, 0), (0.5, tint, 0.35), (1, tint, 0)], 0, 0, 0, 1))
        for x in (-32, -16, 0, 16):
            s.rect(x + 2, -1, 8, 2, rx=1, fill="#ffffff", opacity=0.9)
        for x in (-20, 12):
            s.rect(x - 2.5, -0.8, 5, 1.6, fill=tint)
            s.rect(x - 0.8, -2.5, 1.6, 5, fill=tint)
        for y in (-4, 4):
            for x in (-28, -12, 4, 20):
                s.circle(x, y, 0.7, fill="#ffffff", opacity=0.7)
    return strip(d)


# turrets: neutral metal, barrel along +x, the pivot at the canvas centre

def turret_canvas(units):
    n = px(units)
    return Svg(n, n, scale=n / 100)


def base(s, r, plates=6):
    s.circle(0, 0, r, fill=s.radial([(0, T.hull_light), (0.7, T.hull), (1, T.hull_dark)], 0.4, 0.35, 0.7),
             stroke=T.edge, stroke_width=s.px(1.3))
    for i in range(plates):
        a = math.radians(i * 360 / plates + 180 / plates)
        s.line(r * 0.62 * math.cos(a), r * 0.62 * math.sin(a), r * math.cos(a), r * math.sin(a), stroke=T.edge,
               stroke_width=s.px(0.8), stroke_opacity=0.6)


def barrel(s, y, x0, x1, w):
    s.rect(x0, y - w / 2, x1 - x0, w, fill=s.linear([(0, T.hull), (0.45, T.plate), (1, T.plate_dark)], 0, 0, 0, 1),
           stroke=T.edge, stroke_width=s.px(1.0))
    s.rect(x1 - (x1 - x0) * 0.14, y - w * 0.65, (x1 - x0) * 0.14, w * 1.3, fill=darken(T.plate_dark, 0.3), stroke=T.edge,
           stroke_width=s.px(0.9))


def accent(s, x, y, r):
    s.glow(x, y, r * 2.6, T.accent, 0.7)
    s.circle(x, y, r, fill="#ffffff")


def turret_small():
    s = turret_canvas(0.8)
    barrel(s, 0, 8, 49, 15)
    base(s, 24)
    s.circle(0, 0, 11, fill=T.plate, stroke=T.edge, stroke_width=s.px(0.8))
    accent(s, -8, 0, 4)
    return s


def turret_medium():
    s = turret_canvas(1.2)
    for y in (-10, 10):
        barrel(s, y, 10, 49, 10)
    base(s, 28)
    s.poly([(22, -16), (22, 16), (-10, 20), (-18, 0), (-10, -20)], fill=s.linear([(0, T.hull_light), (1, T.hull_dark)],
                                                                              0, 0, 0, 1),
           stroke=T.edge, stroke_width=s.px(1.0), stroke_linejoin="round")
    accent(s, -6, 0, 3.4)
    return s


def turret_large():
    s = turret_canvas(2.0)
    for y in (-9, 9):
        barrel(s, y, 14, 49, 9)
    base(s, 32, 8)
    s.poly([(26, -20), (26, 20), (-6, 26), (-24, 16), (-24, -16), (-6, -26)],
           fill=s.linear([(0, T.hull_light), (0.5, T.hull), (1, T.hull_dark)], 0, 0, 0, 1), stroke=T.edge,
           stroke_width=s.px(1.2), stroke_linejoin="round")
    s.rect(-14, -12, 26, 24, rx=3, fill=T.plate, stroke=T.edge, stroke_width=s.px(0.9))
    s.line(-14, 0, 12, 0, stroke=T.edge, stroke_width=s.px(0.8), stroke_opacity=0.6)
    accent(s, -19, -10, 2.4)
    accent(s, -19, 10, 2.4)
    return s


def missile_launcher():
    s = turret_canvas(1.2)
    base(s, 30)
    s.rect(-22, -24, 50, 48, rx=5, fill=s.linear([(0, T.hull_light), (0.5, T.hull), (1, T.hull_dark)], 0, 0, 0, 1),
           stroke=T.edge, stroke_width=s.px(1.2))
    for x in (-6, 14):
        for y in (-11, 11):
            s.circle(x, y, 7.5, fill=T.plate_dark, stroke=T.edge, stroke_width=s.px(0.9))
            s.circle(x + 2, y, 4, fill=s.radial([(0, "#ffffff"), (0.5, T.hull_light), (1, T.plate)]))
    s.rect(28, -14, 4, 28, fill=T.plate, stroke=T.edge, stroke_width=s.px(0.8))
    accent(s, -17, 0, 2.6)
    return s


def beam_emitter():
    s = turret_canvas(1.4)
    base(s, 28)
    s.path("M-6 -26 Q26 -24 34 -8 L48 -3 L48 3 L34 8 Q26 24 -6 26 Q-16 0 -6 -26 Z",
           fill=s.linear([(0, T.hull_light), (0.5, T.hull), (1, T.hull_dark)], 0, 0, 0, 1), stroke=T.edge,
           stroke_width=s.px(1.2), stroke_linejoin="round")
    s.ellipse(12, 0, 16, 14, fill=T.plate_dark, stroke=T.edge, stroke_width=s.px(0.9))
    s.glow(14, 0, 14, T.accent, 0.9, core="#ffffff")
    s.circle(44, 0, 3, fill="#ffffff")
    s.glow(44, 0, 7, T.accent, 0.7)
    return s


def defence_turret():
    s = turret_canvas(0.8)
    for y in (-9, -3, 3, 9):
        barrel(s, y, 8, 49 if abs(y) < 5 else 44, 4.6)
    base(s, 24)
    s.rect(-12, -14, 26, 28, rx=4, fill=T.plate, stroke=T.edge, stroke_width=s.px(1.0))
    accent(s, -4, 0, 4)
    return s


def thrown_fake():
    # a decoy: a flat fighter-shaped cut-out in pale grey with a faint light at its heart
    n = px(1.5)
    s = Svg(n, n, scale=n / 100)
    pts = [(48, 0), (14, -12), (-10, -40), (-26, -40), (-18, -12), (-40, -10), (-40, 10), (-18, 12), (-26, 40),
           (-10, 40), (14, 12)]
    s.poly(pts, fill=s.linear([(0, "#e4e8ee"), (0.5, "#a9b1bc"), (1, "#6c7480")], 0, 0, 0, 1), stroke="#1b1f24",
           stroke_width=s.px(1.4), stroke_linejoin="round")
    s.poly([(30, 0), (6, -6), (-28, -5), (-28, 5), (6, 6)], fill="#7f8893", stroke="#1b1f24", stroke_width=s.px(0.9))
    s.glow(-4, 0, 12, "#e8f6ff", 0.7)
    return s


for _side in BOLT:
    register(f"weapons/Shot{_side}Laser", lambda sd=_side: bolt(sd, 0.8, 0.2))
    register(f"weapons/Shot{_side}Heavy", lambda sd=_side: bolt(sd, 1.2, 0.35, 0.8))
    register(f"weapons/Shot{_side}Burst", lambda sd=_side: bolt(sd, 0.5, 0.15, 0.6))
    register(f"weapons/Shot{_side}Defence", lambda sd=_side: flak(sd))
    register(f"weapons/Missile{_side}", lambda sd=_side: missile(sd))
    register(f"weapons/SerpentMissile{_side}", lambda sd=_side: serpent_missile(sd))

register("weapons/BeamCore", beam_core)
register("weapons/BeamGlow", beam_glow)
register("weapons/TractorBeam", tractor_beam)
register("weapons/RepairBeam", repair_beam)
register("weapons/TurretSmall", turret_small)
register("weapons/TurretMedium", turret_medium)
register("weapons/TurretLarge", turret_large)
register("weapons/MissileLauncher", missile_launcher)
register("weapons/BeamEmitter", beam_emitter)
register("weapons/DefenceTurret", defence_turret)
register("weapons/ThrownFake", thrown_fake)
