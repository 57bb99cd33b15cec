"""Vorrax: living violet carapace, curved spines and magenta glowing pores; nothing man-made."""

import math

from palette import VORRAX as P
from parts import ship_canvas, hull_path, seg_d
from registry import sprite
from svg import darken, lighten

GLOW = P.accent


def carapace_fill(s):
    return s.linear([(0, P.hull_light), (0.4, P.hull), (0.75, P.hull_dark), (1, darken(P.hull_dark, 0.3))],
                    0, 0, 0.3, 1)


def body(s, segments, edge_px=1.6):
    hull_path(s, segments, P, edge_px=edge_px, fill=carapace_fill(s))


def shell(s, segments, mirrored=True, edge_px=1.0, colour=None):
    fill = s.linear([(0, lighten(colour or P.plate, 0.25)), (0.6, colour or P.plate), (1, P.plate_dark)],
                    0, 0, 0.2, 1)
    for flip in ([False, True] if mirrored else [False]):
        s.path(seg_d(segments, flip), fill=fill, stroke=P.edge, stroke_width=s.px(edge_px), stroke_linejoin="round")


def spine(s, base, tip, width, bend=0.25, mirrored=True):
    """A curved thorn from `base` to `tip`, its sides bowing by `bend` of its length."""
    (bx, by), (tx, ty) = base, tip
    dx, dy = tx - bx, ty - by
    n = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / n, dx / n
    hw = width / 2
    mx, my = bx + dx * 0.5 + nx * n * bend, by + dy * 0.5 + ny * n * bend
    segs = [("M", (bx + nx * hw, by + ny * hw)), ("Q", (mx + nx * hw * 0.4, my + ny * hw * 0.4), (tx, ty)),
            ("Q", (mx - nx * hw * 0.4, my - ny * hw * 0.4), (bx - nx * hw, by - ny * hw))]
    fill = s.linear([(0, P.hull_dark), (1, lighten(P.hull, 0.35))], 0, 0, 1, 0)
    for flip in ([False, True] if mirrored else [False]):
        s.path(seg_d(segs, flip), fill=fill, stroke=P.edge, stroke_width=s.px(0.8), stroke_linejoin="round")


def pore(s, x, y, r, mirrored=True):
    for yy in ([y, -y] if mirrored and abs(y) > 1e-6 else [y]):
        s.glow(x, yy, r * 2.8, GLOW, 0.85)
        s.circle(x, yy, r, fill=s.radial([(0, "#ffffff"), (0.5, P.accent_light), (1, GLOW)]))


def eye(s, x, y, rx, ry):
    s.ellipse(x, y, rx * 2.2, ry * 2.2, fill=s.radial([(0, GLOW, 0.8), (1, GLOW, 0)]))
    s.ellipse(x, y, rx, ry, fill=s.radial([(0, "#ffffff"), (0.35, P.accent_light), (1, GLOW)]),
              stroke=P.edge, stroke_width=s.px(0.8))


def vents(s, x, ys, r):
    for y in ys:
        s.ellipse(x, y, r * 1.5, r, fill=s.radial([(0, "#ffffff", 0.95), (0.3, GLOW, 0.8), (1, GLOW, 0)]))


def ribs(s, x0, x1, n, half_width, px=0.9):
    """Growth lines across a carapace, bowed towards the tail."""
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n
        s.path(f"M{x:.2f} {-half_width:.2f} Q{x - half_width * 0.5:.2f} 0 {x:.2f} {half_width:.2f}", fill="none",
               stroke=P.edge, stroke_width=s.px(px), stroke_opacity=0.5)


@sprite("ships/vorrax/Warship1")
def warship1():
    # pincer: a crescent of carapace whose claws curl forward around a glowing eye
    s = ship_canvas(6, 25)
    vents(s, -42, [-6, 6], 4)
    spine(s, (-16, -15), (-40, -25), 5, 0.12)
    body(s, [("M", (16, 0)), ("Q", (34, -2), (50, -5)), ("Q", (44, -16), (22, -19)), ("Q", (4, -22), (-14, -16)),
             ("Q", (-30, -14), (-40, -8)), ("L", (-48, -6)), ("Q", (-42, -2), (-44, 0))])
    shell(s, [("M", (28, -8)), ("Q", (40, -10), (46, -6)), ("Q", (38, -15), (22, -16)), ("Q", (12, -16), (10, -10))])
    shell(s, [("M", (6, -6)), ("Q", (0, -16), (-14, -13)), ("Q", (-26, -10), (-34, -5)), ("L", (-34, 0)),
              ("L", (4, 0))], mirrored=True)
    ribs(s, 0, -32, 4, 8)
    eye(s, 8, 0, 5, 3.5)
    pore(s, 30, -13, 1.3)
    pore(s, -20, -10, 1.2)
    return s


@sprite("ships/vorrax/Warship2")
def warship2():
    # manta: broad wings whose trailing edges break into thorns
    s = ship_canvas(10, 36)
    vents(s, -44, [-5, 5], 4)
    body(s, [("M", (50, 0)), ("Q", (42, -6), (28, -9)), ("Q", (14, -30), (-10, -36)), ("L", (-16, -26)),
             ("L", (-24, -31)), ("L", (-27, -21)), ("L", (-36, -24)), ("L", (-36, -13)), ("L", (-48, -9)),
             ("Q", (-42, -3), (-44, 0))])
    shell(s, [("M", (24, -10)), ("Q", (12, -26), (-6, -31)), ("L", (-10, -24)), ("Q", (-2, -16), (6, -10))])
    shell(s, [("M", (44, 0)), ("Q", (34, -7), (18, -8)), ("Q", (-10, -10), (-38, -6)), ("L", (-38, 6)),
              ("Q", (-10, 10), (18, 8)), ("Q", (34, 7), (44, 0))], mirrored=False)
    ribs(s, 16, -34, 6, 7)
    for x, y in ((-4, -22), (-18, -20), (-30, -17)):
        pore(s, x, y, 1.2)
    eye(s, 30, 0, 4, 2.6)
    pore(s, 4, 0, 1.8, mirrored=False)
    return s


@sprite("ships/vorrax/Warship3")
def warship3():
    # leviathan: a segmented body with mandibles, each segment throwing a pair of spines
    s = ship_canvas(14, 27)
    vents(s, -45, [0], 5)
    segs = [(28, 12, 9), (12, 15, 10), (-4, 14, 10), (-20, 11, 9), (-34, 8, 8)]
    for x, hw, _ in segs:
        spine(s, (x - 2, -hw + 2), (x - 14, -hw - 11), 4.5, 0.15)
    spine(s, (42, -5), (50, -2), 3.5, -0.3)
    spine(s, (40, -7), (49, -11), 3.2, 0.2)
    body(s, [("M", (44, 0)), ("Q", (46, -8), (36, -11)), ("Q", (22, -15), (12, -15)), ("Q", (0, -16), (-12, -13)),
             ("Q", (-30, -10), (-44, -5)), ("L", (-48, 0))])
    for x, hw, half_len in segs:
        shell(s, [("M", (x + half_len, 0)), ("Q", (x + half_len, -hw + 1), (x, -hw + 1)),
                  ("Q", (x - half_len, -hw + 1), (x - half_len - 2, 0))], mirrored=True, edge_px=1.1)
        pore(s, x - 2, -hw * 0.55, 1.1)
    eye(s, 38, 0, 3.5, 2.4)
    for x, _, _ in segs[1:]:
        pore(s, x, 0, 1.3, mirrored=False)
    return s


@sprite("ships/vorrax/Fighter1")
def fighter1():
    # barb: an arrowhead seed trailing two hooked thorns
    s = ship_canvas(1.5, 36)
    vents(s, -34, [0], 8)
    spine(s, (-8, -12), (-44, -36), 9, -0.15)
    body(s, [("M", (50, 0)), ("Q", (26, -8), (6, -18)), ("Q", (-10, -16), (-20, -10)), ("L", (-40, -6)),
             ("Q", (-30, -2), (-32, 0))], edge_px=1.2)
    shell(s, [("M", (36, 0)), ("Q", (18, -7), (2, -10)), ("Q", (-14, -6), (-24, 0))], mirrored=True, edge_px=0.8)
    eye(s, 12, 0, 6, 4)
    return s


@sprite("ships/vorrax/MotherShip")
def mothership():
    # hive: a vast lobed carapace ringed with thorns, its maw glowing at the front
    s = ship_canvas(40, 32)
    vents(s, -44, [-10, 0, 10], 3)
    for i, (bx, by, tx, ty) in enumerate([(30, -16, 30, -31), (16, -22, 10, -32), (0, -24, -8, -32),
                                          (-16, -22, -26, -31), (-30, -18, -42, -26), (-40, -10, -49, -14)]):
        spine(s, (bx, by), (tx, ty), 4 if i % 2 else 5, 0.12)
    body(s, [("M", (38, 0)), ("Q", (48, -4), (46, -12)), ("Q", (40, -20), (26, -20)), ("Q", (18, -28), (2, -27)),
             ("Q", (-14, -28), (-22, -22)), ("Q", (-36, -22), (-42, -14)), ("Q", (-48, -8), (-44, 0))], edge_px=2.0)
    # lobes
    shell(s, [("M", (40, -4)), ("Q", (44, -14), (30, -16)), ("Q", (18, -16), (14, -8)), ("Q", (24, -2), (40, -4))])
    shell(s, [("M", (12, -6)), ("Q", (14, -22), (0, -23)), ("Q", (-14, -22), (-16, -10)), ("Q", (-2, -4), (12, -6))])
    shell(s, [("M", (-18, -6)), ("Q", (-20, -19), (-30, -18)), ("Q", (-40, -14), (-40, -5)),
              ("Q", (-30, -2), (-18, -6))])
    shell(s, [("M", (30, 0)), ("Q", (10, -5), (-10, -2)), ("Q", (-30, -4), (-42, 0)), ("Q", (-30, 4), (-10, 2)),
              ("Q", (10, 5), (30, 0))], mirrored=False, edge_px=0.9, colour=P.hull_dark)
    ribs(s, 30, 16, 3, 10, 1.0)
    ribs(s, 10, -14, 4, 14, 1.0)
    ribs(s, -20, -38, 3, 10, 1.0)
    # maw
    s.ellipse(44, 0, 6, 4, fill=s.radial([(0, GLOW, 0.9), (1, GLOW, 0)]))
    s.path("M38 0 Q42 -3 47 -2.5 L44 0 L47 2.5 Q42 3 38 0 Z", fill=P.accent_light, stroke=P.edge,
           stroke_width=s.px(1.0))
    for x, y, r in ((28, -10, 1.4), (22, -14, 1.0), (0, -15, 1.6), (-6, -9, 1.0), (6, -19, 1.0),
                    (-28, -11, 1.3), (-34, -8, 0.9), (36, -12, 0.9)):
        pore(s, x, y, r)
    for x in (18, 0, -18, -32):
        pore(s, x, 0, 1.3, mirrored=False)
    eye(s, 34, 0, 2.6, 1.8)
    return s
