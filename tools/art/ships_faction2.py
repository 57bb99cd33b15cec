"""Faction 2: dark graphite slabs, amber lights and warning bands, heavy angular industry."""

from palette import FACTION2 as P
from parts import (ship_canvas, hull, plate, pair, seams, stripe, engines, canopy, mounts, lights, windows,
                   hazard)
from registry import sprite
from svg import darken

AMBER = P.accent
AMBER_DARK = darken(AMBER, 0.45)


def amber_plate(s, pts, sym=False):
    plate(s, pts, AMBER, AMBER_DARK, sym=sym, edge=P.edge, edge_px=0.8)


def slab(s, pts, sym=False):
    plate(s, pts, P.plate, P.plate_dark, sym=sym, edge=P.edge, edge_px=0.9)


@sprite("ships/faction2/Warship1")
def warship1():
    # gunboat: a stepped wedge with a hazard-banded prow
    s = ship_canvas(6, 24)
    engines(s, -47, [-13, 0, 13], 7, 7, P)
    hull(s, [(50, 0), (44, -4), (30, -6), (28, -12), (10, -14), (8, -22), (-30, -22), (-40, -18), (-46, -18),
             (-46, 0)], P)
    slab(s, [(6, -20), (-28, -20), (-28, -10), (6, -10)])
    slab(s, [(6, 10), (-28, 10), (-28, 20), (6, 20)])
    hazard(s, 38, 0, 10, 6, AMBER, P.edge, 3)
    amber_plate(s, [(26, -10), (12, -12), (12, -9), (26, -8)], sym=False)
    amber_plate(s, [(26, 10), (12, 12), (12, 9), (26, 8)])
    canopy(s, [(24, 0), (22, -3), (14, -3.5), (14, 0)], P)
    mounts(s, [(-4, 0), (-20, 0)], 4.2, P)
    windows(s, 2, -24, -15, 5, 1.0, AMBER)
    lights(s, [(8, -21.5)], 1.2, AMBER)
    return s


@sprite("ships/faction2/Warship2")
def warship2():
    # destroyer: twin hulls joined by a central command block
    s = ship_canvas(10, 27)
    engines(s, -47, [-22, -13, 13, 22], 6, 6, P)
    pair(s, plate, [(14, -4), (-32, -4), (-32, -12), (14, -12)], P.hull_dark, darken(P.hull_dark, 0.3))
    pair(s, hull, [(46, -14), (36, -9), (-44, -9), (-46, -12), (-46, -26), (-20, -27), (30, -27)], P, sym=False)
    hull(s, [(30, 0), (24, -8), (-24, -8), (-30, 0)], P)
    for side in (-1, 1):
        amber_plate(s, [(40, side * 15), (30, side * 11), (-36, side * 11), (-36, side * 14), (28, side * 14.5)])
        hazard(s, 38, side * 22, 10, 5, AMBER, P.edge, 3)
        windows(s, 20, -30, side * 23.5, 9, 0.9, AMBER, mirrored=False)
        mounts(s, [(16, side * 19), (-2, side * 19), (-22, side * 19)], 3.2, P)
    slab(s, [(16, -5), (-18, -5), (-18, 5), (16, 5)])
    canopy(s, [(27, 0), (24, -3), (18, -3), (18, 0)], P)
    mounts(s, [(6, 0), (-10, 0)], 3.0, P)
    lights(s, [(46, -14), (46, 14)], 1.1, AMBER, mirrored=False)
    return s


@sprite("ships/faction2/Warship3")
def warship3():
    # fortress: terraced armour behind a forward ram
    s = ship_canvas(14, 29)
    engines(s, -48, [-20, -10, 0, 10, 20], 6, 7, P)
    hull(s, [(50, 0), (50, -6), (40, -10), (36, -18), (20, -20), (16, -28), (-38, -28), (-44, -22), (-46, -22),
             (-46, 0)], P)
    slab(s, [(14, -26), (-36, -26), (-36, -16), (14, -16)])
    slab(s, [(14, 16), (-36, 16), (-36, 26), (14, 26)])
    slab(s, [(34, -8), (-40, -8), (-40, 8), (34, 8), (38, 0)])
    hazard(s, 45, 0, 8, 9, AMBER, P.edge, 2)
    for side in (-1, 1):
        amber_plate(s, [(34, side * 17.5), (20, side * 18.5), (20, side * 16), (34, side * 15)])
        windows(s, 10, -32, side * 14, 10, 0.9, AMBER, mirrored=False)
        stripe(s, [(12, side * 27), (-34, side * 27)], AMBER, 1.3, opacity=0.9)
    seams(s, [[(-10, -26), (-10, -16)], [(-22, -26), (-22, -16)], [(0, -8), (0, 8)]], P, mirrored=True)
    canopy(s, [(32, 0), (30, -3), (24, -3), (24, 0)], P)
    mounts(s, [(18, 0), (6, 0), (-14, 0), (-28, 0)], 3.2, P)
    mounts(s, [(4, -21), (-16, -21), (-30, -21)], 2.8, P, mirrored=True)
    lights(s, [(16, -27.5), (-38, -27.5), (50, -6)], 1.0, AMBER)
    return s


@sprite("ships/faction2/Freighter")
def freighter():
    # hauler: a grid of square containers behind a blunt cab
    s = ship_canvas(9, 20)
    engines(s, -47, [-12, 0, 12], 7, 7, P)
    hull(s, [(50, 0), (48, -8), (38, -10), (32, -10), (32, 0)], P)
    for i, x in enumerate((22, 4, -14, -32)):
        for j, y in enumerate((-10, 10)):
            col = P.plate if (i + j) % 2 else P.hull
            plate(s, [(x + 8.5, y - 9), (x - 8.5, y - 9), (x - 8.5, y + 9), (x + 8.5, y + 9)], col,
                  darken(col, 0.4), edge=P.edge, edge_px=1.0)
            s.crect(x, y, 10, 10, fill="none", stroke=P.edge, stroke_width=s.px(0.7), stroke_opacity=0.6)
    hazard(s, 22, -19.5, 16, 2.5, AMBER, P.edge, 4)
    hazard(s, 22, 19.5, 16, 2.5, AMBER, P.edge, 4)
    canopy(s, [(46, 0), (44, -5), (38, -6), (38, 0)], P)
    lights(s, [(32, -10), (-41, -19)], 1.1, AMBER)
    return s


@sprite("ships/faction2/Fighter1")
def fighter1():
    # blade: a blocky arrowhead with a notched tail
    s = ship_canvas(1.2, 36)
    engines(s, -40, [-14, 14], 8, 10, P)
    hull(s, [(50, 0), (20, -14), (-10, -36), (-44, -36), (-30, -14), (-36, -8), (-26, 0)], P, edge_px=1.2)
    amber_plate(s, [(6, -20), (-12, -32), (-22, -32), (-8, -20)], sym=True)
    canopy(s, [(26, 0), (18, -5), (6, -5), (6, 0)], P)
    return s


@sprite("ships/faction2/Fighter2")
def fighter2():
    # pod fighter: a square core between two boxed engine pods
    s = ship_canvas(1.6, 34)
    engines(s, -44, [-24, 24], 10, 12, P)
    pair(s, plate, [(4, -8), (-14, -8), (-14, -18), (4, -18)], P.hull_dark, darken(P.hull_dark, 0.3))
    pair(s, hull, [(30, -16), (24, -32), (-42, -32), (-42, -16)], P, sym=False, edge_px=1.2)
    pair(s, plate, [(26, -21), (22, -28), (-6, -28), (-6, -21)], AMBER, AMBER_DARK)
    hull(s, [(50, 0), (40, -12), (-24, -12), (-30, 0)], P, edge_px=1.2)
    canopy(s, [(34, 0), (28, -6), (10, -6), (10, 0)], P)
    return s


@sprite("ships/faction2/Fighter3")
def fighter3():
    # heavy fighter: a trapezoid gun platform with a wide engine block
    s = ship_canvas(2.0, 36)
    engines(s, -46, [-24, -8, 8, 24], 8, 9, P)
    hull(s, [(50, -4), (50, -10), (30, -14), (14, -36), (-28, -36), (-34, -30), (-44, -30), (-44, 0)], P,
         edge_px=1.2)
    pair(s, plate, [(14, -31), (-4, -31), (-12, -18), (4, -18)], AMBER, AMBER_DARK, edge=P.edge, edge_px=0.8)
    slab(s, [(40, -8), (-36, -8), (-36, 8), (40, 8)])
    canopy(s, [(30, 0), (26, -5), (14, -5), (14, 0)], P)
    return s


@sprite("ships/faction2/MotherShip")
def mothership():
    # fortress carrier: a terraced block with a lit hangar mouth in the bow
    s = ship_canvas(24, 28)
    engines(s, -48, [-22, -14, -6, 6, 14, 22], 4, 5.5, P)
    hull(s, [(50, 0), (50, -12), (44, -18), (40, -28), (-30, -28), (-40, -24), (-46, -24), (-46, 0)], P,
         edge_px=1.8)
    slab(s, [(38, -26), (-28, -26), (-28, -18), (38, -18)])
    slab(s, [(38, 18), (-28, 18), (-28, 26), (38, 26)])
    slab(s, [(30, -14), (-40, -14), (-40, 14), (30, 14)])
    # hangar mouth
    s.poly([(50, -9), (36, -7), (36, 7), (50, 9)], fill="#07080a", stroke=P.edge, stroke_width=s.px(1.0))
    for i in range(5):
        x = 38 + i * 2.6
        lights(s, [(x, -6.5 - i * 0.45)], 0.45, AMBER)
    s.line(36, 0, 49, 0, stroke=AMBER, stroke_width=s.px(1.4), stroke_opacity=0.8)
    hazard(s, 43, -13, 10, 3, AMBER, P.edge, 4)
    hazard(s, 43, 13, 10, 3, AMBER, P.edge, 4)
    for side in (-1, 1):
        windows(s, 34, -24, side * 16, 16, 0.8, AMBER, mirrored=False)
        stripe(s, [(36, side * 27), (-28, side * 27)], AMBER, 1.2, opacity=0.9)
    amber_plate(s, [(20, -10), (-34, -10), (-34, -6), (20, -6)], sym=False)
    amber_plate(s, [(20, 10), (-34, 10), (-34, 6), (20, 6)])
    # command tower
    plate(s, [(-8, -5), (-22, -5), (-22, 5), (-8, 5), (-4, 0)], P.hull_light, P.hull, edge=P.edge, edge_px=1.0)
    s.crect(-9, 0, 1.6, 6, fill=AMBER, opacity=0.9)
    seams(s, [[(20, -26), (20, -18)], [(0, -26), (0, -18)], [(-14, -26), (-14, -18)], [(0, -14), (0, -10)]], P)
    mounts(s, [(24, -22), (6, -22), (-20, -22), (24, 22), (6, 22), (-20, 22)], 2.3, P)
    mounts(s, [(10, 0), (-32, 0)], 2.6, P)
    lights(s, [(40, -27.5), (-30, -27.5), (50, -12)], 0.8, AMBER)
    return s
