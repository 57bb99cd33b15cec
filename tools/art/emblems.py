"""Side emblems (128 px) and module icons for the inventory (96 px, coloured, on transparent)."""

import math

from palette import FACTION1, FACTION2, PIRATE, PLAYER, VORRAX, TURRET as T
from registry import register
from svg import Svg, darken, lighten, polar, soft_ellipse

EDGE = "#0b1220"


def emblem_canvas():
    return Svg(128, 128, scale=1.28)


def faction1_emblem():
    # a silver-rimmed blue shield with a four-point star and swept wings
    s = emblem_canvas()
    P = FACTION1
    for sgn in (-1, 1):
        s.poly([(sgn * 14, -14), (sgn * 47, -30), (sgn * 40, -18), (sgn * 46, -14), (sgn * 36, -4), (sgn * 14, 4)],
               fill=s.linear([(0, P.hull_light), (1, P.hull_dark)], 0, 0, 0, 1), stroke=EDGE, stroke_width=1.4,
               stroke_linejoin="round")
    shield = [(0, -38), (26, -28), (24, 8), (0, 40), (-24, 8), (-26, -28)]
    s.poly(shield, fill=s.linear([(0, P.hull_light), (1, P.hull_dark)], 0, 0, 0, 1), stroke=EDGE, stroke_width=1.6,
           stroke_linejoin="round")
    s.poly([(0, -32), (21, -24), (19, 6), (0, 33), (-19, 6), (-21, -24)],
           fill=s.linear([(0, lighten(P.plate, 0.25)), (1, P.plate_dark)], 0, 0, 0, 1))
    s.poly([polar(0, -2, 18 if i % 2 == 0 else 5, -90 + i * 45) for i in range(8)], fill="#ffffff")
    return s


def faction2_emblem():
    # an amber cog around a hammer-headed chevron on graphite
    s = emblem_canvas()
    P = FACTION2
    teeth = []
    for i in range(10):
        a = i * 36
        for d, r in ((-10, 36), (-6, 45), (6, 45), (10, 36)):
            teeth.append(polar(0, 0, r, a + d))
    s.poly(teeth, fill=s.linear([(0, P.accent_light), (0.5, P.accent), (1, darken(P.accent, 0.4))], 0, 0, 0, 1),
           stroke=EDGE, stroke_width=1.6, stroke_linejoin="round")
    s.circle(0, 0, 29, fill=s.linear([(0, P.hull_light), (1, P.hull_dark)], 0, 0, 0, 1), stroke=EDGE,
             stroke_width=1.4)
    s.poly([(0, -20), (20, 4), (12, 4), (0, -8), (-12, 4), (-20, 4)], fill=P.accent, stroke=EDGE, stroke_width=1.2,
           stroke_linejoin="round")
    s.poly([(0, -2), (20, 20), (12, 20), (0, 10), (-12, 20), (-20, 20)], fill=P.accent_light, stroke=EDGE,
           stroke_width=1.2, stroke_linejoin="round")
    return s


def pirate_emblem():
    # a bone skull-less jaw over crossed blades on a rust disc with a ragged rim
    s = emblem_canvas()
    P = PIRATE
    rim = [polar(0, 0, 44 if i % 2 == 0 else 38, i * 15 + (4 if i % 4 == 1 else 0)) for i in range(24)]
    s.poly(rim, fill=s.linear([(0, P.hull_light), (1, P.hull_dark)], 0, 0, 0, 1), stroke=EDGE, stroke_width=1.6,
           stroke_linejoin="round")
    s.circle(0, 0, 32, fill=P.plate, stroke=EDGE, stroke_width=1.2)
    for ang in (40, -40):
        s.open(transform=f"rotate({ang})")
        s.poly([(0, -30), (4, -24), (4, 20), (-4, 20), (-4, -24)], fill=P.accent, stroke=EDGE, stroke_width=1.2,
               stroke_linejoin="round")
        s.rect(-9, 16, 18, 4, rx=1.5, fill=darken(P.accent, 0.3), stroke=EDGE, stroke_width=1)
        s.close()
    # fanged jaw
    s.path("M-20 -6 Q0 -18 20 -6 L16 2 Q0 -6 -16 2 Z", fill=P.accent, stroke=EDGE, stroke_width=1.2)
    for x in (-12, -4, 4, 12):
        s.poly([(x - 3, -1 - abs(x) * 0.15), (x + 3, -1 - abs(x) * 0.15), (x, 9 - abs(x) * 0.3)], fill=P.accent,
               stroke=EDGE, stroke_width=1)
    return s


def vorrax_emblem():
    # a thorned violet sigil around a magenta eye
    s = emblem_canvas()
    P = VORRAX
    s.circle(0, 0, 46, fill=s.radial([(0, P.accent, 0.4), (1, P.accent, 0)], 0, 0, 46, user=True))
    for i in range(7):
        a = i * 360 / 7 - 90
        base_l, base_r, tip = polar(0, 0, 18, a - 20), polar(0, 0, 18, a + 20), polar(0, 0, 46, a + 14)
        mid = polar(0, 0, 34, a - 6)
        s.path(f"M{base_l[0]:.2f} {base_l[1]:.2f} Q{mid[0]:.2f} {mid[1]:.2f} {tip[0]:.2f} {tip[1]:.2f} "
               f"Q{polar(0, 0, 30, a + 22)[0]:.2f} {polar(0, 0, 30, a + 22)[1]:.2f} {base_r[0]:.2f} {base_r[1]:.2f} Z",
               fill=s.linear([(0, P.hull_light), (1, P.hull_dark)], 0, 0, 1, 1), stroke=P.edge, stroke_width=1.2)
    s.circle(0, 0, 21, fill=s.radial([(0, P.hull), (1, P.plate_dark)], 0.4, 0.35, 0.7), stroke=P.edge,
             stroke_width=1.4)
    s.ellipse(0, 0, 14, 8, fill=s.radial([(0, "#ffffff"), (0.4, P.accent_light), (1, P.accent)]), stroke=P.edge,
              stroke_width=1.0)
    s.ellipse(0, 0, 2.5, 7, fill=P.edge)
    return s


def player_emblem():
    # a cyan arrowhead breaking out of a white ring
    s = emblem_canvas()
    P = PLAYER
    s.circle(0, 0, 46, fill=s.radial([(0, P.accent, 0.35), (1, P.accent, 0)], 0, 0, 46, user=True))
    s.circle(0, 0, 34, fill="none", stroke="#ffffff", stroke_width=5)
    s.circle(0, 0, 34, fill="none", stroke=EDGE, stroke_width=1, stroke_opacity=0.5)
    s.poly([(44, 0), (-22, -28), (-10, 0), (-22, 28)], fill=s.linear([(0, "#b8fcff"), (0.5, P.accent),
                                                                        (1, darken(P.accent, 0.35))], 0, 0, 0, 1),
           stroke=EDGE, stroke_width=1.8, stroke_linejoin="round")
    s.poly([(30, 0), (-10, -16), (-3, 0), (-10, 16)], fill="#ffffff", fill_opacity=0.85)
    return s


# module icons: one object each, neutral metal with the colour of its kind

M_EDGE = "#10151c"
COL = {
    "gun": "#00f3ff", "heavy": "#4fb0ff", "burst": "#7ff9ff", "beam": "#dffcff", "defence": "#5fe0c0",
    "missile": "#ff9a40", "serpent": "#ff6ad0", "repair": "#8ff0b8", "tractor": "#8fa8ff", "shield": "#00f3ff",
    "hull": "#c9d0da", "energy": "#ffc23a", "thrust": "#6fc8ff", "hangar": "#b8c0ff", "sensor": "#7ff9ff",
    "hyper": "#b07cff",
}


def metal(s):
    return s.linear([(0, T.hull_light), (0.5, T.hull), (1, T.hull_dark)], 0, 0, 0, 1)


def module_canvas():
    return Svg(96, 96, scale=0.96)


def glow_at(s, x, y, r, colour, a=0.8):
    s.circle(x, y, r, fill=s.radial([(0, "#ffffff", a), (0.3, colour, a * 0.8), (1, colour, 0)], x, y, r, user=True))


def gun_module(barrels, length, width, colour):
    def make():
        s = module_canvas()
        ys = [0] if barrels == 1 else [-(i - (barrels - 1) / 2) * (width + 3) for i in range(barrels)]
        for y in ys:
            s.rect(-10, y - width / 2, length, width, rx=1.5, fill=metal(s), stroke=M_EDGE, stroke_width=1.4)
            s.rect(-10 + length - 6, y - width / 2 - 1.5, 6, width + 3, fill=T.plate_dark, stroke=M_EDGE,
                   stroke_width=1.2)
            glow_at(s, -10 + length + 6, y, 9, colour)
        s.rect(-36, -22, 30, 44, rx=6, fill=metal(s), stroke=M_EDGE, stroke_width=1.6)
        s.rect(-30, -6, 18, 12, rx=2, fill=colour, stroke=M_EDGE, stroke_width=1.2)
        return s
    return make


def beam_module(colour, defence=False):
    def make():
        s = module_canvas()
        soft_ellipse(s, 22, 0, 26, 7, [(0, "#ffffff", 1), (0.4, colour, 0.8), (1, colour, 0)])
        s.path("M-34 -24 Q0 -26 12 -6 L20 -3 L20 3 L12 6 Q0 26 -34 24 Q-42 0 -34 -24 Z", fill=metal(s),
               stroke=M_EDGE, stroke_width=1.6, stroke_linejoin="round")
        s.ellipse(-10, 0, 14, 13, fill=T.plate_dark, stroke=M_EDGE, stroke_width=1.2)
        glow_at(s, -8, 0, 13, colour, 0.95)
        if defence:
            s.path("M-30 -34 L-10 -28 L-12 -16 Q-22 -12 -30 -16 Q-38 -20 -38 -28 Z", fill=COL["defence"],
                   stroke=M_EDGE, stroke_width=1.2)
        return s
    return make


def missile_body(s, x, y, length, colour, k=1.0):
    s.open(transform=f"translate({x},{y}) scale({k})")
    glow_at(s, -length / 2 - 4, 0, 9, colour)
    for sgn in (-1, 1):
        s.poly([(-length / 2 + 8, sgn * 4), (-length / 2 - 2, sgn * 11), (-length / 2 + 2, sgn * 4)], fill=colour,
               stroke=M_EDGE, stroke_width=1.2)
    s.path(f"M{-length / 2} -5 L{length / 2 - 12} -5 Q{length / 2} -4 {length / 2} 0 Q{length / 2} 4 "
           f"{length / 2 - 12} 5 L{-length / 2} 5 Z", fill=metal(s), stroke=M_EDGE, stroke_width=1.4)
    s.rect(length / 2 - 20, -5, 4, 10, fill=colour)
    s.close()


def missile_module():
    s = module_canvas()
    missile_body(s, 4, -14, 64, COL["missile"])
    missile_body(s, -4, 14, 64, COL["missile"])
    return s


def serpent_module():
    s = module_canvas()
    pts = [(-44 + i * 2.5, 10 * math.sin(i * 0.35)) for i in range(14)]
    s.polyline(pts, stroke=COL["serpent"], stroke_width=5, stroke_opacity=0.5, stroke_linecap="round")
    for i in range(4):
        x = -10 + i * 11
        r = 5 + i * 0.8
        s.rect(x, -r, 12, 2 * r, rx=r * 0.6, fill=metal(s), stroke=M_EDGE, stroke_width=1.2)
        s.rect(x + 4, -r, 3, 2 * r, fill=COL["serpent"])
    s.path("M34 -9 Q44 -9 46 -3 L41 0 L46 3 Q44 9 34 9 Z", fill=metal(s), stroke=M_EDGE, stroke_width=1.4)
    s.circle(39, -4, 1.8, fill=COL["serpent"])
    s.circle(39, 4, 1.8, fill=COL["serpent"])
    return s


def defence_gun_module():
    s = module_canvas()
    for y in (-12, -4, 4, 12):
        s.rect(-4, y - 2.6, 46 if abs(y) < 8 else 40, 5.2, rx=1.2, fill=metal(s), stroke=M_EDGE, stroke_width=1.1)
    for y in (-4, 4):
        glow_at(s, 46, y, 7, COL["defence"])
    s.circle(-14, 0, 24, fill=metal(s), stroke=M_EDGE, stroke_width=1.6)
    s.rect(-26, -12, 24, 24, rx=4, fill=T.plate, stroke=M_EDGE, stroke_width=1.2)
    s.circle(-14, 0, 6, fill=COL["defence"], stroke=M_EDGE, stroke_width=1)
    return s


def ray_module(colour, advanced=False, repair=False):
    def make():
        s = module_canvas()
        # emitter dish with its beam pattern fanning out to the right
        for i in range(3 if not advanced else 5):
            r = 14 + i * 9
            pts = [polar(-10, 0, r, a) for a in range(-35, 36, 5)]
            s.polyline(pts, stroke=colour, stroke_width=3.4, stroke_opacity=round(0.9 - i * 0.15, 2),
                       stroke_linecap="round")
        if repair:
            s.rect(22, -4, 20, 8, rx=2, fill=colour)
            s.rect(28, -10, 8, 20, rx=2, fill=colour)
        s.path("M-44 -20 Q-22 -22 -14 -8 L-10 0 L-14 8 Q-22 22 -44 20 Z", fill=metal(s), stroke=M_EDGE,
               stroke_width=1.6, stroke_linejoin="round")
        glow_at(s, -14, 0, 10, colour, 0.95)
        if advanced:
            s.rect(-40, -30, 18, 7, rx=2, fill=colour, stroke=M_EDGE, stroke_width=1.1)
            s.rect(-40, 23, 18, 7, rx=2, fill=colour, stroke=M_EDGE, stroke_width=1.1)
        return s
    return make


def shield_booster():
    s = module_canvas()
    c = COL["shield"]
    s.circle(0, 0, 44, fill=s.radial([(0, c, 0), (0.7, c, 0.15), (0.9, "#dffcff", 0.7), (1, c, 0)], 0, 0, 44,
                                     user=True))
    s.poly([(0, -30), (24, -20), (22, 8), (0, 32), (-22, 8), (-24, -20)], fill=s.linear(
        [(0, "#b8fcff"), (0.5, c), (1, "#0a6f80")], 0, 0, 0, 1), stroke=M_EDGE, stroke_width=1.6,
        stroke_linejoin="round")
    s.poly([(0, -18), (3.5, -4), (16, -4), (5, 4), (9, 18), (0, 10), (-9, 18), (-5, 4), (-16, -4), (-3.5, -4)],
           fill="#ffffff", fill_opacity=0.9)
    return s


def hull_plating():
    s = module_canvas()
    for i, (x, y) in enumerate(((-12, -12), (12, -12), (-12, 12), (12, 12))):
        s.rect(x - 11, y - 11, 22, 22, rx=2, fill=s.linear([(0, "#eef2f6"), (0.5, COL["hull"]), (1, "#6e7886")],
                                                          0, 0, 1, 1), stroke=M_EDGE, stroke_width=1.6)
        for dx, dy in ((-7, -7), (7, -7), (-7, 7), (7, 7)):
            s.circle(x + dx, y + dy, 1.4, fill="#3e444c")
    return s


def energy_cell():
    s = module_canvas()
    c = COL["energy"]
    s.rect(-16, -34, 32, 68, rx=6, fill=metal(s), stroke=M_EDGE, stroke_width=1.6)
    s.rect(-7, -40, 14, 7, rx=2, fill=T.plate, stroke=M_EDGE, stroke_width=1.2)
    s.rect(-11, -28, 22, 56, rx=3, fill=s.linear([(0, "#fff0b0"), (1, "#e07a10")], 0, 0, 0, 1))
    s.poly([(4, -22), (-8, 2), (0, 2), (-4, 22), (8, -4), (0, -4)], fill="#ffffff", stroke=M_EDGE,
           stroke_width=1.0, stroke_linejoin="round")
    glow_at(s, 0, 0, 30, c, 0.3)
    return s


def thruster_boost():
    s = module_canvas()
    c = COL["thrust"]
    soft_ellipse(s, -26, 0, 22, 12, [(0, "#ffffff", 1), (0.4, c, 0.8), (1, c, 0)])
    s.poly([(-14, -18), (-6, -12), (-6, 12), (-14, 18)], fill=T.plate_dark, stroke=M_EDGE, stroke_width=1.4,
           stroke_linejoin="round")
    s.rect(-6, -16, 34, 32, rx=5, fill=metal(s), stroke=M_EDGE, stroke_width=1.6)
    for x in (4, 16):
        s.line(x, -16, x, 16, stroke=M_EDGE, stroke_width=1.2, stroke_opacity=0.6)
    s.poly([(30, -10), (44, 0), (30, 10)], fill=c, stroke=M_EDGE, stroke_width=1.2)
    return s


def hangar(accelerator):
    def make():
        s = module_canvas()
        c = COL["hangar"]
        s.rect(-40, -26, 62, 52, rx=6, fill=metal(s), stroke=M_EDGE, stroke_width=1.6)
        s.rect(-8, -18, 30, 36, fill="#0a0f1c", stroke=M_EDGE, stroke_width=1.2)
        for y in (-14, 14):
            for x in (-4, 4, 12):
                s.circle(x, y, 1.4, fill=c)
        s.poly([(16, 0), (2, -8), (5, 0), (2, 8)], fill="#ffffff", stroke=M_EDGE, stroke_width=1)
        if accelerator:
            for i, x in enumerate((28, 36, 44)):
                s.polyline([(x - 4, -10), (x + 2, 0), (x - 4, 10)], stroke=c, stroke_width=4,
                           stroke_opacity=round(1 - i * 0.25, 2), stroke_linecap="round", stroke_linejoin="round")
        else:
            s.rect(-34, -16, 20, 32, rx=3, fill=T.plate, stroke=M_EDGE, stroke_width=1.2)
            s.rect(-30, -4, 12, 8, fill=c)
        return s
    return make


def sensor_array():
    s = module_canvas()
    c = COL["sensor"]
    for r in (30, 40):
        pts = [polar(-18, 0, r, a) for a in range(-40, 41, 5)]
        s.polyline(pts, stroke=c, stroke_width=3, stroke_opacity=0.7 if r == 30 else 0.45, stroke_linecap="round")
    s.path("M-30 -30 Q4 -20 4 0 Q4 20 -30 30 Q-16 0 -30 -30 Z", fill=metal(s), stroke=M_EDGE, stroke_width=1.6)
    s.line(-20, 0, 14, 0, stroke=T.plate_dark, stroke_width=3)
    glow_at(s, 16, 0, 8, c, 0.95)
    s.rect(-38, -6, 14, 12, rx=2, fill=T.plate, stroke=M_EDGE, stroke_width=1.2)
    return s


def hyper_drive():
    s = module_canvas()
    c = COL["hyper"]
    s.circle(0, 0, 40, fill=s.radial([(0, c, 0.5), (1, c, 0)], 0, 0, 40, user=True))
    s.circle(0, 0, 30, fill="none", stroke=T.hull_dark, stroke_width=10)
    s.circle(0, 0, 30, fill="none", stroke=T.hull_light, stroke_width=6)
    for i in range(8):
        s.open(transform=f"rotate({i * 45})")
        s.rect(24, -3, 12, 6, rx=1, fill=T.plate, stroke=M_EDGE, stroke_width=1)
        s.close()
    for r, w in ((18, 3.5), (10, 3)):
        pts = [polar(0, 0, r * (0.4 + 0.6 * t / 30), t * 14) for t in range(31)]
        s.polyline(pts, stroke=c, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")
    s.circle(0, 0, 6, fill=s.radial([(0, "#ffffff"), (1, c)]))
    return s


register("ui/factions/Faction1", faction1_emblem)
register("ui/factions/Faction2", faction2_emblem)
register("ui/factions/Pirate", pirate_emblem)
register("ui/factions/Vorrax", vorrax_emblem)
register("ui/factions/Player", player_emblem)

MODULES = {
    "Laser": gun_module(1, 52, 9, COL["gun"]),
    "HeavyLaser": gun_module(2, 56, 10, COL["heavy"]),
    "BurstLaser": gun_module(3, 40, 6, COL["burst"]),
    "Beam": beam_module(COL["beam"]),
    "DefenceBeam": beam_module(COL["defence"], defence=True),
    "Missile": missile_module,
    "SerpentMissile": serpent_module,
    "DefenceGun": defence_gun_module,
    "RepairBeam": ray_module(COL["repair"], repair=True),
    "TractorBeam": ray_module(COL["tractor"]),
    "AdvancedTractorBeam": ray_module(COL["tractor"], advanced=True),
    "ShieldBooster": shield_booster,
    "HullPlating": hull_plating,
    "EnergyCell": energy_cell,
    "ThrusterBoost": thruster_boost,
    "HangarAccelerator": hangar(True),
    "FighterHangar": hangar(False),
    "SensorArray": sensor_array,
    "HyperDrive": hyper_drive,
}
for _name, _make in MODULES.items():
    register(f"ui/modules/{_name}", _make)
