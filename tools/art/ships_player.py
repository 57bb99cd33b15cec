"""The player's ships: white and light grey hulls, cyan trim, clean swept lines."""

from palette import PLAYER as P
from parts import ship_canvas, hull, plate, pair, seams, stripe, engines, canopy, mounts, lights, windows
from registry import sprite
from svg import darken

CYAN = P.accent


@sprite("ships/player/Ship1")
def ship1():
    # corvette: a single dart with swept wings
    s = ship_canvas(6, 24)
    engines(s, -47, [-12, 12], 8, 6, P)
    engines(s, -46, [0], 6, 5, P)
    wing = [(2, -8), (-20, -23), (-32, -23), (-30, -10)]
    pair(s, plate, wing, P.hull, P.hull_dark, edge=P.edge)
    hull(s, [(50, 0), (30, -5), (6, -9), (-24, -9), (-30, -15), (-44, -15), (-46, -8), (-46, 0)], P)
    stripe(s, [(-4, -13), (-22, -21)], CYAN, 2.2, mirrored=True)
    seams(s, [[(28, -3), (-20, -3)], [(-24, -9), (-30, -4)]], P)
    canopy(s, [(30, 0), (24, -3), (12, -3.5), (10, 0)], P)
    mounts(s, [(-8, 0)], 4.5, P)
    lights(s, [(-31, -22.5)], 1.1, CYAN)
    return s


@sprite("ships/player/Ship2")
def ship2():
    # frigate, the fleet's first ship: an arrow hull between two engine pods
    s = ship_canvas(7.5, 26)
    engines(s, -47, [-19, 19], 8, 8, P)
    engines(s, -47, [0], 7, 7, P)
    pod = [(16, -15), (8, -24), (-36, -25), (-44, -22), (-44, -15), (-24, -12)]
    pair(s, plate, pod, P.hull, P.hull_dark, edge=P.edge)
    pair(s, plate, [(6, -22), (-32, -23), (-33, -21), (4, -20)], CYAN, darken(CYAN, 0.4))
    hull(s, [(50, 0), (36, -5), (16, -10), (-8, -12), (-32, -11), (-44, -7), (-46, 0)], P)
    plate(s, [(10, -7), (-26, -7), (-26, 7), (10, 7), (16, 0)], P.plate, P.plate_dark, edge=P.edge, edge_px=0.8)
    seams(s, [[(36, -3), (14, -3)], [(-26, -7), (-40, -5)], [(-4, -24.5), (-4, -14)]], P)
    canopy(s, [(33, 0), (27, -3.5), (15, -4), (13, 0)], P)
    stripe(s, [(44, 0), (36, 0)], CYAN, 1.6)
    mounts(s, [(0, 0), (-18, 0)], 4.2, P)
    lights(s, [(8, -23)], 1.2, CYAN)
    return s


@sprite("ships/player/Ship3")
def ship3():
    # destroyer: long hull whose bow splits into twin prongs
    s = ship_canvas(9, 21)
    engines(s, -48, [-15, 15], 7, 7, P)
    engines(s, -48, [-5, 5], 6, 5, P)
    fin = [(-14, -12), (-24, -21), (-38, -21), (-38, -12)]
    pair(s, plate, fin, P.hull, P.hull_dark, edge=P.edge)
    hull(s, [(24, 0), (36, -3.5), (50, -5), (48, -9), (22, -11), (-4, -12), (-14, -11), (-42, -11), (-44, -8),
             (-46, 0)], P)
    pair(s, plate, [(46, -6.5), (24, -9), (24, -10.3), (47, -8.2)], CYAN, darken(CYAN, 0.4))
    plate(s, [(8, -6), (-30, -6), (-30, 6), (8, 6), (13, 0)], P.plate, P.plate_dark, edge=P.edge, edge_px=0.8)
    seams(s, [[(34, -5), (20, -6)], [(-8, -12), (-8, -6)], [(-20, -11), (-20, -6)]], P)
    canopy(s, [(22, 0), (19, -2.5), (12, -3), (11, 0)], P)
    stripe(s, [(-22, -19), (-36, -19)], CYAN, 2.0, mirrored=True)
    mounts(s, [(2, 0), (-10, 0), (-22, 0)], 3.6, P)
    lights(s, [(49, -6)], 1.0, CYAN)
    return s


@sprite("ships/player/Ship4")
def ship4():
    # cruiser: a broad delta with a raised central spine
    s = ship_canvas(10.5, 31)
    engines(s, -48, [-10, 10], 8, 8, P)
    engines(s, -40, [-24, 24], 7, 6, P)
    hull(s, [(50, 0), (40, -4), (18, -9), (6, -11), (-10, -26), (-24, -31), (-34, -31), (-32, -20), (-42, -14),
             (-46, -14), (-46, 0)], P)
    pair(s, plate, [(-10, -24), (-24, -29.5), (-31, -29.5), (-30, -22)], CYAN, darken(CYAN, 0.45))
    plate(s, [(40, 0), (28, -5), (-34, -7), (-40, -4), (-40, 4), (-34, 7), (28, 5)], P.plate, P.plate_dark,
          edge=P.edge, edge_px=0.8)
    seams(s, [[(4, -11), (-28, -12)], [(-8, -8), (-16, -20)], [(-20, -8), (-26, -20)]], P)
    canopy(s, [(34, 0), (28, -3), (18, -3.5), (16, 0)], P)
    mounts(s, [(6, 0), (-12, 0), (-26, 0)], 4.0, P)
    mounts(s, [(-14, -17)], 3.4, P, mirrored=True)
    stripe(s, [(44, 0), (38, 0)], CYAN, 1.8)
    lights(s, [(-33, -30)], 1.1, CYAN)
    return s


@sprite("ships/player/Ship5")
def ship5():
    # battlecruiser: long armoured hull with gun sponsons amidships
    s = ship_canvas(12, 23)
    engines(s, -48, [-17, 17], 8, 7, P)
    engines(s, -48, [-6, 6], 7, 6, P)
    sponson = [(16, -9), (10, -17), (-8, -18), (-12, -10)]
    pair(s, plate, sponson, P.hull, P.hull_dark, edge=P.edge)
    rear = [(-22, -10), (-28, -22), (-44, -22), (-46, -12)]
    pair(s, plate, rear, P.hull, P.hull_dark, edge=P.edge)
    hull(s, [(50, 0), (44, -3), (26, -7), (10, -10), (-30, -11), (-44, -10), (-46, 0)], P)
    pair(s, plate, [(-28, -20.5), (-42, -20.5), (-43, -18), (-27, -18)], CYAN, darken(CYAN, 0.4))
    plate(s, [(30, -4), (-38, -6), (-38, 6), (30, 4), (34, 0)], P.plate, P.plate_dark, edge=P.edge, edge_px=0.8)
    seams(s, [[(20, -7), (20, -4)], [(-4, -10), (-4, -5)], [(-20, -10), (-20, -6)]], P)
    canopy(s, [(40, 0), (36, -2.5), (28, -2.8), (27, 0)], P)
    mounts(s, [(18, 0), (6, 0), (-14, 0), (-28, 0)], 3.4, P)
    mounts(s, [(3, -13.5)], 3.0, P, mirrored=True)
    stripe(s, [(24, -5.5), (-2, -8)], CYAN, 1.4, mirrored=True)
    lights(s, [(10, -16.5)], 1.0, CYAN)
    return s


@sprite("ships/player/Ship6")
def ship6():
    # dreadnought carrier: a hammerhead bow of heavy guns, a flight deck along the port side
    s = ship_canvas(14, 27)
    engines(s, -48, [-14, -5, 5, 14], 7, 7, P)
    hull(s, [(50, 0), (50, -10), (46, -24), (40, -27), (33, -27), (31, -12), (22, -12), (18, -23), (-28, -24),
             (-36, -19), (-44, -19), (-46, -10), (-46, 0)], P)
    pair(s, plate, [(48, -11), (45, -23), (40, -25.5), (35, -25.5), (34, -11)], P.plate, P.plate_dark, edge=P.edge,
         edge_px=0.8)
    # flight deck with landing lights
    plate(s, [(16, -21), (-27, -22), (-27, -12), (16, -12)], P.plate_dark, darken(P.plate_dark, 0.3))
    stripe(s, [(14, -17), (-25, -17)], CYAN, 1.1, opacity=0.85)
    windows(s, -23, 12, -20, 8, 0.9, CYAN, mirrored=False)
    plate(s, [(16, 12), (-27, 12), (-27, 21), (16, 21)], P.plate, P.plate_dark, edge=P.edge, edge_px=0.8)
    plate(s, [(30, -6), (-40, -7), (-40, 7), (30, 6)], P.hull_light, P.plate, edge=P.edge, edge_px=0.8)
    seams(s, [[(-6, 12), (-6, 21)], [(6, 12), (6, 21)], [(-18, 12), (-18, 21)], [(0, -7), (0, -12)]], P,
          mirrored=False)
    canopy(s, [(28, 0), (25, -3), (17, -3), (16, 0)], P)
    mounts(s, [(41, -18), (41, 18), (8, 0), (-8, 0), (-24, 0), (10, 16.5), (-14, 16.5)], 3.3, P)
    stripe(s, [(49, -5), (49, 5)], CYAN, 1.6)
    lights(s, [(40, -26.5), (17, -22), (-27, -23.5)], 1.0, CYAN)
    return s


@sprite("ships/player/EscortFreighter")
def escort_freighter():
    # cargo hauler: a spine carrying six containers, bridge at the bow, engine block at the stern
    s = ship_canvas(10, 21)
    engines(s, -48, [-12, 0, 12], 7, 7, P)
    s.crect(-4, 0, 80, 6, fill=P.plate_dark, stroke=P.edge, stroke_width=s.px(1.0))
    for i, x in enumerate((18, -2, -22)):
        for side in (-1, 1):
            col = P.hull if (i + (side > 0)) % 2 else P.plate
            plate(s, [(x + 9, side * 4), (x - 9, side * 4), (x - 9, side * 20), (x + 9, side * 20)], col,
                  P.hull_dark, edge=P.edge)
            seams(s, [[(x - 3, side * 5), (x - 3, side * 19)], [(x + 3, side * 5), (x + 3, side * 19)]], P,
                  mirrored=False)
    stripe(s, [(-31, -12), (27, -12)], CYAN, 1.2, opacity=0.9, mirrored=True)
    plate(s, [(-34, -16), (-44, -16), (-46, -10), (-46, 10), (-44, 16), (-34, 16)], P.hull, P.hull_dark, edge=P.edge)
    hull(s, [(50, 0), (44, -6), (34, -9), (30, -9), (30, 0)], P)
    canopy(s, [(46, 0), (43, -3.5), (37, -4), (36, 0)], P)
    lights(s, [(30, -9), (-40, -16)], 1.1, CYAN)
    return s


def fighter(length, design, half_width):
    s = ship_canvas(length, half_width)
    design(s)
    return s


@sprite("ships/player/Fighter1")
def fighter1():
    # interceptor: a narrow arrow, wings swept far back
    def d(s):
        engines(s, -46, [0], 10, 14, P)
        pair(s, plate, [(4, -10), (-26, -38), (-40, -38), (-30, -10)], P.hull, P.hull_dark, edge=P.edge, edge_px=1.2)
        hull(s, [(50, 0), (20, -9), (-30, -11), (-44, -9), (-44, 0)], P, edge_px=1.2)
        stripe(s, [(-10, -18), (-30, -34)], CYAN, 2.6, mirrored=True)
        canopy(s, [(26, 0), (16, -5), (0, -5), (-2, 0)], P)
    return fighter(1.2, d, 39)


@sprite("ships/player/Fighter2")
def fighter2():
    # strike craft: a central pod between twin booms
    def d(s):
        engines(s, -48, [-24, 24], 10, 10, P)
        pair(s, plate, [(30, -20), (26, -28), (-44, -28), (-44, -20)], P.hull, P.hull_dark, edge=P.edge, edge_px=1.2)
        pair(s, plate, [(10, -10), (10, -22), (-14, -22), (-18, -10)], P.plate, P.plate_dark, edge=P.edge,
             edge_px=1.2)
        hull(s, [(50, 0), (30, -11), (-24, -12), (-34, -6), (-34, 0)], P, edge_px=1.2)
        stripe(s, [(24, -24), (-36, -24)], CYAN, 2.2, mirrored=True)
        canopy(s, [(34, 0), (24, -5.5), (8, -5.5), (6, 0)], P)
    return fighter(1.6, d, 29)


@sprite("ships/player/Fighter3")
def fighter3():
    # heavy fighter: forward-swept wings with cannon pods at the tips
    def d(s):
        engines(s, -47, [-9, 9], 9, 9, P)
        pair(s, plate, [(-8, -10), (16, -34), (8, -38), (-24, -22), (-26, -10)], P.hull, P.hull_dark, edge=P.edge,
             edge_px=1.2)
        pair(s, plate, [(26, -33), (26, -37), (0, -38), (0, -33)], P.plate_dark, darken(P.plate_dark, 0.3),
             edge=P.edge, edge_px=1.0)
        hull(s, [(50, 0), (36, -7), (0, -14), (-30, -15), (-44, -14), (-44, 0)], P, edge_px=1.2)
        stripe(s, [(10, -31), (-10, -21)], CYAN, 2.4, mirrored=True)
        canopy(s, [(36, 0), (28, -5), (10, -5.5), (8, 0)], P)
    return fighter(2.0, d, 39)


# Strikers: the player's fighters of faction 2's build, blocky like theirs but in the player's
# white and cyan.
def cyan_plate(s, pts, sym=False):
    plate(s, pts, CYAN, darken(CYAN, 0.45), sym=sym, edge=P.edge, edge_px=0.8)


@sprite("ships/player/Striker1")
def striker1():
    # blade: a blocky arrowhead with a notched tail
    s = ship_canvas(1.2, 36)
    engines(s, -40, [-14, 14], 8, 10, P)
    hull(s, [(50, 0), (20, -14), (-10, -36), (-44, -36), (-30, -14), (-36, -8), (-26, 0)], P, edge_px=1.2)
    cyan_plate(s, [(6, -20), (-12, -32), (-22, -32), (-8, -20)], sym=True)
    canopy(s, [(26, 0), (18, -5), (6, -5), (6, 0)], P)
    return s


@sprite("ships/player/Striker2")
def striker2():
    # pod fighter: a square core between two boxed engine pods
    s = ship_canvas(1.6, 34)
    engines(s, -44, [-24, 24], 10, 12, P)
    pair(s, plate, [(4, -8), (-14, -8), (-14, -18), (4, -18)], P.hull_dark, darken(P.hull_dark, 0.3))
    pair(s, hull, [(30, -16), (24, -32), (-42, -32), (-42, -16)], P, sym=False, edge_px=1.2)
    pair(s, plate, [(26, -21), (22, -28), (-6, -28), (-6, -21)], CYAN, darken(CYAN, 0.45))
    hull(s, [(50, 0), (40, -12), (-24, -12), (-30, 0)], P, edge_px=1.2)
    canopy(s, [(34, 0), (28, -6), (10, -6), (10, 0)], P)
    return s


@sprite("ships/player/Striker3")
def striker3():
    # heavy fighter: a trapezoid gun platform with a wide engine block
    s = ship_canvas(2.0, 36)
    engines(s, -46, [-24, -8, 8, 24], 8, 9, P)
    hull(s, [(50, -4), (50, -10), (30, -14), (14, -36), (-28, -36), (-34, -30), (-44, -30), (-44, 0)], P,
         edge_px=1.2)
    pair(s, plate, [(14, -31), (-4, -31), (-12, -18), (4, -18)], CYAN, darken(CYAN, 0.45), edge=P.edge, edge_px=0.8)
    plate(s, [(40, -8), (-36, -8), (-36, 8), (40, 8)], P.plate, P.plate_dark, edge=P.edge, edge_px=0.9)
    canopy(s, [(30, 0), (26, -5), (14, -5), (14, 0)], P)
    return s
