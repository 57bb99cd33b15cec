"""Pirates: rust-red hulls patched with black plate and bone trim, lopsided and bolted together."""

from palette import PIRATE as P
from parts import ship_canvas, hull, plate, seams, stripe, engine, canopy, mounts, lights, rivets
from registry import sprite
from svg import darken, lighten

BONE = P.accent
BLACK = P.plate


def patch(s, cx, cy, w, h, colour, tilt=0.0):
    """A welded-on repair plate, slightly skewed, with rivets at its corners."""
    dx = tilt * h
    pts = [(cx - w / 2 + dx, cy - h / 2), (cx + w / 2 + dx, cy - h / 2), (cx + w / 2 - dx, cy + h / 2),
           (cx - w / 2 - dx, cy + h / 2)]
    plate(s, pts, colour, darken(colour, 0.4), edge=P.edge, edge_px=0.8)
    inset = min(w, h) * 0.2
    rivets(s, [(cx - w / 2 + inset + dx, cy - h / 2 + inset), (cx + w / 2 - inset + dx, cy - h / 2 + inset),
               (cx + w / 2 - inset - dx, cy + h / 2 - inset), (cx - w / 2 + inset - dx, cy + h / 2 - inset)],
           max(0.35, min(w, h) * 0.07), lighten(BONE, 0.1) if colour == BLACK else BLACK)


def teeth(s, x, y0, y1, n, depth):
    """Painted jaw along a prow: bone fangs on black."""
    step = (y1 - y0) / n
    for i in range(n):
        a = y0 + i * step
        s.poly([(x, a), (x, a + step), (x - depth, a + step / 2)], fill=BONE, stroke=P.edge,
               stroke_width=s.px(0.6))


def spike(s, base, tip, width):
    (bx, by), (tx, ty) = base, tip
    dx, dy = tx - bx, ty - by
    n = (dx * dx + dy * dy) ** 0.5 or 1.0
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    s.poly([(bx + ox, by + oy), (tx, ty), (bx - ox, by - oy)],
           fill=s.linear([(0, lighten(BONE, 0.3)), (1, darken(BONE, 0.35))], 0, 0, 1, 1), stroke=P.edge,
           stroke_width=s.px(0.8), stroke_linejoin="round")


@sprite("ships/pirate/Warship1")
def warship1():
    # raider: one great port wing, a stub to starboard, a jaw painted on the prow
    s = ship_canvas(6, 27)
    engine(s, -46, -10, 8, 8, P)
    engine(s, -44, 9, 6, 6, P)
    spike(s, (-6, -24), (4, -31), 3)
    hull(s, [(50, 2), (38, -6), (20, -9), (6, -24), (-10, -27), (-14, -12), (-30, -12), (-36, -18), (-46, -16),
             (-46, 6), (-30, 11), (-20, 17), (-10, 15), (0, 9), (30, 8), (44, 5)], P, sym=False)
    plate(s, [(44, 3.5), (36, -3), (30, -2), (30, 6)], BLACK, edge=P.edge, edge_px=0.8)
    teeth(s, 36, -2.5, 6, 4, 3.5)
    patch(s, -2, -17, 10, 7, BLACK, 0.2)
    patch(s, -26, 4, 12, 8, BONE, -0.1)
    patch(s, 12, 2, 8, 6, darken(P.hull, 0.25))
    seams(s, [[(-14, -12), (-14, 10)], [(20, -8), (20, 7)]], P, mirrored=False)
    canopy(s, [(24, -4), (21, -6.5), (13, -6), (13, -2.5), (21, -2)], P, sym=False)
    mounts(s, [(-6, 0), (-22, -6)], 4.0, P)
    lights(s, [(-10, -26), (-20, 16)], 1.0, P.engine, mirrored=False)
    return s


@sprite("ships/pirate/Warship2")
def warship2():
    # brute: a stolen hauler with a bone ram and a container bolted to its flank
    s = ship_canvas(10, 25)
    engine(s, -47, -12, 7, 8, P)
    engine(s, -47, 3, 7, 8, P)
    engine(s, -40, 20, 5, 5, P)
    spike(s, (32, -3), (50, 0), 16)
    spike(s, (30, 8), (42, 13), 6)
    spike(s, (12, -17), (22, -25), 3.5)
    spike(s, (-4, -17), (4, -25), 3.5)
    plate(s, [(10, 12), (-36, 14), (-38, 24), (6, 24)], BLACK, edge=P.edge)
    hull(s, [(36, -6), (28, -15), (10, -18), (-30, -18), (-44, -16), (-46, -8), (-46, 10), (-30, 14), (20, 12),
             (32, 8), (36, 3)], P, sym=False)
    patch(s, 14, -8, 12, 8, BLACK, 0.15)
    patch(s, -8, 2, 14, 10, darken(P.hull, 0.3))
    patch(s, -30, -10, 9, 7, BONE, -0.2)
    patch(s, -14, 19, 16, 6, darken(P.hull, 0.2))
    stripe(s, [(-34, -16.5), (30, -16.5)], BONE, 1.2, opacity=0.9)
    seams(s, [[(0, -18), (0, 12)], [(-22, -18), (-22, 13)]], P, mirrored=False)
    canopy(s, [(28, 5), (26, 1), (20, 1), (20, 8), (26, 8)], P, sym=False)
    mounts(s, [(8, 4), (-22, 2), (-32, 19)], 3.6, P)
    mounts(s, [(22, -12)], 3.0, P)
    lights(s, [(10, -18), (-36, 24)], 1.0, P.engine, mirrored=False)
    return s


@sprite("ships/pirate/Warship3")
def warship3():
    # dreadnought: two wrecks welded side by side with girders and a crown of spikes
    s = ship_canvas(14, 29)
    engine(s, -47, -16, 7, 8, P)
    engine(s, -47, -4, 7, 8, P)
    engine(s, -45, 19, 6, 6, P)
    for sx, tx in ((24, 32), (6, 12), (-14, -10)):
        spike(s, (sx, -22), (tx, -29), 3.2)
    spike(s, (40, -6), (50, -8), 5)
    # girders between the two hulls
    for x in (18, -4, -26):
        s.crect(x, 8, 4, 10, fill=BLACK, stroke=P.edge, stroke_width=s.px(0.8))
    # starboard hull, smaller and older
    hull(s, [(26, 16), (16, 12), (-40, 12), (-44, 16), (-44, 24), (-28, 27), (10, 26), (24, 22)], P, sym=False,
         fill=s.linear([(0, darken(P.hull, 0.1)), (0.4, P.hull), (1, P.hull_dark)], 0, 0, 0, 1))
    hull(s, [(44, -6), (40, -12), (24, -20), (-10, -23), (-36, -22), (-46, -18), (-46, 2), (-30, 4), (20, 4),
             (38, 2), (46, -2)], P, sym=False)
    plate(s, [(44, -5), (38, -10), (30, -9), (30, 1), (40, 1)], BLACK, edge=P.edge, edge_px=0.8)
    teeth(s, 36, -9, 0.5, 5, 3.5)
    patch(s, 10, -12, 14, 9, BLACK, 0.1)
    patch(s, -20, -8, 16, 10, darken(P.hull, 0.3), -0.1)
    patch(s, -36, -15, 8, 8, BONE)
    patch(s, -12, 19, 18, 8, BLACK, 0.2)
    patch(s, 12, 19, 9, 6, BONE, -0.15)
    seams(s, [[(0, -22), (0, 4)], [(-30, -22), (-30, 4)]], P, mirrored=False)
    canopy(s, [(28, -8), (25, -12), (18, -12), (18, -4), (25, -4)], P, sym=False)
    mounts(s, [(4, -4), (-10, -16), (-26, 0), (-2, 20), (-28, 20)], 3.2, P)
    lights(s, [(-10, -22.5), (24, 22), (-46, -16)], 1.0, P.engine, mirrored=False)
    return s


@sprite("ships/pirate/Freighter")
def freighter():
    # barge: mismatched containers strapped to a bare frame
    s = ship_canvas(9, 21)
    engine(s, -47, -8, 7, 8, P)
    engine(s, -45, 9, 5, 6, P)
    s.crect(-4, 0, 78, 5, fill=BLACK, stroke=P.edge, stroke_width=s.px(0.9))
    boxes = [(22, -9, 16, 14, P.hull, 0.05), (22, 10, 14, 16, BLACK, 0), (4, -11, 16, 18, BONE, -0.05),
             (4, 8, 18, 12, darken(P.hull, 0.25), 0.08), (-16, -8, 18, 12, P.hull, 0), (-16, 12, 14, 16, BLACK, -0.06),
             (-34, -9, 14, 16, darken(BONE, 0.3), 0.04)]
    for cx, cy, w, h, col, tilt in boxes:
        patch(s, cx, cy, w, h, col, tilt)
    hull(s, [(48, 2), (44, -6), (34, -8), (32, -6), (32, 6), (40, 7)], P, sym=False)
    canopy(s, [(44, 0), (42, -3.5), (36, -4), (36, 1)], P, sym=False)
    lights(s, [(32, -8), (-40, -16)], 1.0, P.engine, mirrored=False)
    return s


@sprite("ships/pirate/Fighter1")
def fighter1():
    # scrap dart: mismatched wings, one of them a bone blade
    s = ship_canvas(1.2, 38)
    engine(s, -44, -2, 10, 12, P)
    plate(s, [(8, -8), (-22, -38), (-34, -36), (-26, -8)], BONE, darken(BONE, 0.4), edge=P.edge, edge_px=1.1)
    plate(s, [(0, 8), (-14, 26), (-30, 26), (-28, 8)], BLACK, edge=P.edge, edge_px=1.1)
    hull(s, [(50, 0), (24, -8), (-30, -11), (-42, -9), (-42, 8), (-20, 10), (20, 8)], P, sym=False, edge_px=1.2)
    canopy(s, [(24, -1), (16, -5), (2, -5), (2, 2), (16, 2)], P, sym=False)
    return s


@sprite("ships/pirate/Fighter2")
def fighter2():
    # hook: a fat pod with one hooked wing and a forward spike
    s = ship_canvas(1.6, 34)
    engine(s, -44, -6, 10, 12, P)
    engine(s, -40, 12, 8, 8, P)
    spike(s, (26, -4), (50, -2), 8)
    plate(s, [(6, -12), (10, -34), (-4, -30), (-28, -12)], BLACK, edge=P.edge, edge_px=1.1)
    hull(s, [(34, -2), (26, -12), (-20, -16), (-40, -12), (-40, 16), (-16, 18), (20, 12), (32, 6)], P, sym=False,
         edge_px=1.2)
    plate(s, [(-8, 4), (-30, 4), (-30, 14), (-8, 14)], BONE, darken(BONE, 0.4))
    canopy(s, [(26, 0), (20, -6), (6, -6), (6, 4), (20, 4)], P, sym=False)
    return s


@sprite("ships/pirate/Fighter3")
def fighter3():
    # gunship: a heavy wedge with a bone ram and a gun boom to port
    s = ship_canvas(2.0, 36)
    engine(s, -45, -12, 9, 10, P)
    engine(s, -45, 10, 9, 10, P)
    s.crect(4, -28, 44, 6, fill=BLACK, stroke=P.edge, stroke_width=s.px(1.0))
    spike(s, (30, -1), (50, 0), 10)
    hull(s, [(34, -8), (12, -22), (-10, -34), (-30, -32), (-42, -20), (-42, 22), (-26, 26), (-4, 22), (20, 12),
             (34, 6)], P, sym=False, edge_px=1.2)
    plate(s, [(-6, -30), (-26, -29), (-34, -20), (-12, -20)], BONE, darken(BONE, 0.4))
    plate(s, [(-10, 12), (-30, 12), (-30, 20), (-14, 20)], BLACK)
    canopy(s, [(24, 0), (18, -6), (4, -7), (4, 5), (18, 5)], P, sym=False)
    return s
