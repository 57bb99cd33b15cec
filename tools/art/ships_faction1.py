"""Faction 1: silver hulls under royal blue armour, long curved naval lines."""

from palette import FACTION1 as P
from parts import ship_canvas, hull_path, curved_plate, curved_hull_part, seams, engines, mounts, lights, windows
from registry import sprite
from svg import lighten

BLUE = P.plate
BLUE_DARK = P.plate_dark


def spine_plate(s, x0, x1, w):
    curved_plate(s, [("M", (x0, 0)), ("Q", (x0 - (x0 - x1) * 0.3, -w), (x1, -w)), ("L", (x1, w)),
                     ("Q", (x0 - (x0 - x1) * 0.3, w), (x0, 0))], BLUE, BLUE_DARK, edge=P.edge, edge_px=0.8)


@sprite("ships/faction1/Warship1")
def warship1():
    # lancer: a needle bow and two curved tail fins
    s = ship_canvas(6, 25)
    engines(s, -47, [-6, 6], 7, 6, P)
    curved_hull_part(s, [("M", (-4, -8)), ("Q", (-20, -12), (-36, -25)), ("L", (-42, -25)),
                         ("Q", (-40, -16), (-38, -8))], P)
    curved_plate(s, [("M", (-10, -10)), ("Q", (-22, -14), (-35, -23)), ("L", (-39, -23)),
                     ("Q", (-37, -16), (-34, -11))], BLUE, BLUE_DARK, mirrored=True)
    hull_path(s, [("M", (50, 0)), ("Q", (22, -6), (0, -9)), ("L", (-32, -10)), ("L", (-44, -8)),
                  ("L", (-46, 0))], P)
    spine_plate(s, 34, -34, 4.5)
    s.ellipse(18, 0, 8, 2.6, fill=P.glass, stroke=P.edge, stroke_width=s.px(0.8))
    mounts(s, [(0, 0), (-20, 0)], 4.0, P)
    lights(s, [(-41, -24.5)], 1.1, P.accent_light)
    return s


@sprite("ships/faction1/Warship2")
def warship2():
    # frigate: crescent wings swept forward from midships
    s = ship_canvas(10, 30)
    engines(s, -47, [-8, 8], 7, 7, P)
    engines(s, -42, [-17, 17], 5, 5, P)
    curved_hull_part(s, [("M", (12, -9)), ("Q", (22, -22), (34, -30)), ("Q", (10, -30), (-12, -22)),
                         ("L", (-12, -9))], P)
    curved_plate(s, [("M", (14, -12)), ("Q", (22, -22), (30, -27.5)), ("Q", (12, -27), (-6, -21)),
                     ("L", (-6, -12))], BLUE, BLUE_DARK, mirrored=True)
    curved_hull_part(s, [("M", (-24, -10)), ("L", (-36, -20)), ("L", (-44, -20)), ("L", (-42, -10))], P)
    hull_path(s, [("M", (50, 0)), ("Q", (30, -6), (14, -9)), ("L", (-30, -11)), ("L", (-44, -11)),
                  ("L", (-46, 0))], P)
    spine_plate(s, 38, -38, 5)
    seams(s, [[(0, -9.5), (0, -5)], [(-20, -10.5), (-20, -5)]], P)
    s.ellipse(26, 0, 7, 2.6, fill=P.glass, stroke=P.edge, stroke_width=s.px(0.8))
    mounts(s, [(10, 0), (-8, 0), (-26, 0)], 3.6, P)
    mounts(s, [(8, -19)], 3.2, P, mirrored=True)
    lights(s, [(33, -29.5), (-43, -19.5)], 1.0, P.accent_light)
    return s


@sprite("ships/faction1/Warship3")
def warship3():
    # capital cruiser: broad armoured shoulders tapering to a long bow
    s = ship_canvas(14, 27)
    engines(s, -48, [-18, -8, 8, 18], 7, 7, P)
    hull_path(s, [("M", (50, 0)), ("Q", (42, -5), (28, -8)), ("Q", (16, -24), (-2, -26)), ("L", (-30, -26)),
                  ("Q", (-42, -25), (-44, -16)), ("L", (-46, -12)), ("L", (-46, 0))], P)
    curved_plate(s, [("M", (20, -12)), ("Q", (12, -22), (-2, -23.5)), ("L", (-28, -23.5)),
                     ("Q", (-38, -22), (-40, -14)), ("L", (-12, -12))], BLUE, BLUE_DARK, edge=P.edge,
                 edge_px=0.8, mirrored=True)
    spine_plate(s, 44, -42, 6)
    s.crect(-4, 0, 52, 5, fill=lighten(P.hull, 0.2), stroke=P.edge, stroke_width=s.px(0.8))
    seams(s, [[(4, -23.5), (4, -12)], [(-16, -23.5), (-16, -12)], [(28, -8), (18, -8)]], P)
    s.ellipse(32, 0, 6, 2.2, fill=P.glass, stroke=P.edge, stroke_width=s.px(0.8))
    mounts(s, [(18, 0), (4, 0), (-12, 0), (-28, 0)], 3.2, P)
    mounts(s, [(-6, -18), (-26, -18)], 3.0, P, mirrored=True)
    windows(s, 8, -30, -12.6, 9, 0.8, P.accent_light)
    lights(s, [(-2, -25.5), (-44, -14)], 1.0, P.accent_light)
    return s


@sprite("ships/faction1/Freighter")
def freighter():
    # hauler: three rounded cargo drums on a spine, blue bands around each
    s = ship_canvas(9, 17)
    engines(s, -47, [-7, 7], 7, 7, P)
    s.crect(-6, 0, 76, 6, fill=P.hull_dark, stroke=P.edge, stroke_width=s.px(0.9))
    for x in (20, -2, -24):
        s.crect(x, 0, 19, 32, rx=8, fill=s.linear([(0, P.hull), (0.35, P.hull_light), (0.6, P.hull), (1, P.hull_dark)],
                                                   0, 0, 0, 1), stroke=P.edge, stroke_width=s.px(1.2))
        s.crect(x, 0, 4, 32, fill=BLUE)
        s.crect(x + 7, 0, 1.4, 26, fill=P.hull_dark, opacity=0.6)
        s.crect(x - 7, 0, 1.4, 26, fill=P.hull_dark, opacity=0.6)
    hull_path(s, [("M", (48, 0)), ("Q", (46, -8), (36, -9)), ("L", (31, -9)), ("L", (31, 0))], P)
    s.ellipse(41, 0, 4, 4, fill=P.glass, stroke=P.edge, stroke_width=s.px(0.8))
    s.crect(-40, 0, 8, 16, rx=2, fill=P.hull, stroke=P.edge, stroke_width=s.px(1.0))
    lights(s, [(20, -16), (-24, -16)], 1.0, P.accent_light)
    return s


@sprite("ships/faction1/Fighter1")
def fighter1():
    # dart: curved wings folded back along the body
    s = ship_canvas(1.2, 36)
    engines(s, -45, [0], 10, 12, P)
    curved_hull_part(s, [("M", (14, -8)), ("Q", (-6, -20), (-30, -36)), ("L", (-40, -36)),
                         ("Q", (-36, -20), (-34, -9))], P, edge_px=1.2)
    curved_plate(s, [("M", (6, -12)), ("Q", (-10, -22), (-28, -33)), ("L", (-34, -33)),
                     ("Q", (-32, -22), (-30, -14))], BLUE, BLUE_DARK, mirrored=True)
    hull_path(s, [("M", (50, 0)), ("Q", (26, -9), (0, -10)), ("L", (-40, -9)), ("L", (-42, 0))], P, edge_px=1.2)
    s.ellipse(14, 0, 12, 4.5, fill=P.glass, stroke=P.edge, stroke_width=s.px(0.8))
    return s


@sprite("ships/faction1/Fighter2")
def fighter2():
    # crescent: one broad curved wing around a short body
    s = ship_canvas(1.6, 40)
    engines(s, -42, [-8, 8], 9, 8, P)
    curved_hull_part(s, [("M", (20, -8)), ("Q", (10, -30), (-24, -40)), ("Q", (-14, -24), (-30, -8))], P,
                     edge_px=1.2)
    curved_plate(s, [("M", (10, -12)), ("Q", (4, -28), (-20, -37)), ("Q", (-12, -24), (-18, -12))], BLUE,
                 BLUE_DARK, mirrored=True)
    hull_path(s, [("M", (50, 0)), ("Q", (34, -10), (10, -11)), ("L", (-36, -10)), ("L", (-38, 0))], P, edge_px=1.2)
    s.ellipse(20, 0, 11, 4.5, fill=P.glass, stroke=P.edge, stroke_width=s.px(0.8))
    return s


@sprite("ships/faction1/Fighter3")
def fighter3():
    # heavy fighter: a thick body with twin fins and blue wing roots
    s = ship_canvas(2.0, 34)
    engines(s, -46, [-10, 10], 9, 9, P)
    curved_hull_part(s, [("M", (16, -10)), ("L", (4, -34)), ("L", (-10, -34)), ("Q", (-16, -20), (-30, -14))], P,
                     edge_px=1.2)
    curved_plate(s, [("M", (10, -13)), ("L", (2, -30)), ("L", (-6, -30)), ("Q", (-10, -20), (-20, -15))], BLUE,
                 BLUE_DARK, mirrored=True)
    hull_path(s, [("M", (50, 0)), ("Q", (40, -10), (16, -14)), ("L", (-32, -16)), ("L", (-44, -14)),
                  ("L", (-44, 0))], P, edge_px=1.2)
    curved_plate(s, [("M", (30, 0)), ("Q", (10, -6), (-34, -6)), ("L", (-34, 6)), ("Q", (10, 6), (30, 0))], BLUE,
                 BLUE_DARK)
    s.ellipse(28, 0, 10, 4.4, fill=P.glass, stroke=P.edge, stroke_width=s.px(0.8))
    return s


@sprite("ships/faction1/MotherShip")
def mothership():
    # fleet carrier: a spear-shaped core between two hangar hulls that launch from the bow
    s = ship_canvas(24, 26)
    engines(s, -48, [-5, 5], 5, 5, P)
    engines(s, -46, [-22, -16, 16, 22], 4, 4.5, P)
    curved_plate(s, [("M", (22, -6)), ("Q", (12, -14), (0, -15)), ("L", (-30, -15)), ("L", (-38, -6))],
                 BLUE, BLUE_DARK, edge=P.edge, edge_px=1.0, mirrored=True)
    curved_hull_part(s, [("M", (34, -14)), ("Q", (34, -25), (24, -25)), ("L", (-40, -25)),
                         ("Q", (-45, -24), (-45, -19)), ("Q", (-45, -14), (-40, -13)), ("L", (20, -13))], P,
                     edge_px=1.6)
    hull_path(s, [("M", (50, 0)), ("Q", (36, -5), (20, -7)), ("L", (-40, -8)), ("L", (-46, -6)),
                  ("L", (-46, 0))], P, edge_px=1.6)
    for side in (-1, 1):
        y = side * 19
        s.crect(27, y, 9, 7, rx=1.5, fill="#0a0f1c", stroke=P.edge, stroke_width=s.px(1.0))
        s.crect(27, y, 3, 5, fill=P.accent, opacity=0.55)
        s.line(20, y, -36, y, stroke=P.accent_light, stroke_width=s.px(1.2), stroke_opacity=0.85)
        windows(s, 18, -34, y + side * 3.2, 12, 0.7, P.accent_light, mirrored=False)
        curved_plate(s, [("M", (10, side * 13.5)), ("L", (-38, side * 13.5)), ("L", (-40, side * 15.5)),
                         ("L", (8, side * 15.5))], BLUE, BLUE_DARK)
    spine_plate(s, 44, -42, 4)
    # bridge tower
    curved_plate(s, [("M", (-14, 0)), ("Q", (-14, -7), (-20, -7)), ("L", (-28, -7)), ("L", (-28, 7)),
                     ("L", (-20, 7)), ("Q", (-14, 7), (-14, 0))], P.hull_light, P.hull, edge=P.edge, edge_px=1.0)
    s.ellipse(-17, 0, 1.6, 4, fill=P.glass)
    seams(s, [[(-2, -15), (-2, -8)], [(-16, -15), (-16, -8)], [(0, -25), (0, -22.5)], [(-20, -25), (-20, -22.5)]], P)
    mounts(s, [(30, 0), (16, 0), (2, 0), (-36, 0)], 2.4, P)
    mounts(s, [(6, -23), (-14, -23), (-32, -23)], 2.0, P, mirrored=True)
    lights(s, [(33, -19), (-44, -19), (49, 0)], 0.8, P.accent_light)
    return s
