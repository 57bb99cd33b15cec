"""Vorrax: living violet carapace, curved spines and magenta glowing pores; nothing man-made."""

import math

from palette import VORRAX as P
from parts import ship_canvas, hull_path, seg_d
from registry import sprite
from svg import darken, lighten

GLOW = P.accent


def carapace_fill(s):
    return s.linear([(0, P.hull_light), (0.42, P.hull), (0.8, P.hull_dark), (1, darken(P.hull_dark, 0.25))],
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
    # reaver: a long pointed mantle with side fins, trailing barbed tendrils
    s = ship_canvas(14, 24)
    for base, tip, w, bend in (((-14, -10), (-48, -22), 4.5, 0.12), ((-18, -5), (-50, -8), 4.0, -0.08),
                               ((-4, -13), (-30, -24), 3.5, 0.15)):
        spine(s, base, tip, w, bend)
    body(s, [("M", (16, -11)), ("Q", (4, -24), (-12, -24)), ("Q", (-8, -16), (-16, -11))])
    body(s, [("M", (50, 0)), ("Q", (40, -7), (22, -11)), ("Q", (2, -15), (-16, -11)), ("Q", (-26, -7), (-28, 0))])
    shell(s, [("M", (10, -13)), ("Q", (0, -20), (-10, -21)), ("Q", (-8, -15), (-12, -12))])
    shell(s, [("M", (44, 0)), ("Q", (30, -6), (14, -7)), ("Q", (-6, -8), (-22, -4)), ("L", (-22, 4)),
              ("Q", (-6, 8), (14, 7)), ("Q", (30, 6), (44, 0))], mirrored=False)
    ribs(s, 12, -20, 6, 6)
    for x, y in ((22, -9), (8, -10.5), (-6, -10), (-2, -18)):
        pore(s, x, y, 1.1)
    vents(s, -27, [0], 4)
    eye(s, 32, -3.2, 2.6, 1.6)
    eye(s, 32, 3.2, 2.6, 1.6)
    pore(s, 4, 0, 1.8, mirrored=False)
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
    # hive leviathan: overlapping armour segments crowned with thorns, mandibles round a glowing maw
    s = ship_canvas(40, 34)
    vents(s, -45, [-8, 0, 8], 3)
    thorns = [(30, -17, 26, -28), (20, -21, 12, -32), (8, -25, -2, -34), (-6, -25, -18, -34), (-20, -22, -32, -31),
              (-32, -17, -44, -24), (-40, -10, -50, -14)]
    for i, (bx, by, tx, ty) in enumerate(thorns):
        spine(s, (bx, by), (tx, ty), 4.2 if i % 2 else 5.2, 0.14)
    spine(s, (38, -12), (50, -17), 4.5, 0.25)
    spine(s, (41, -6), (50, -3), 3.5, -0.35)
    body(s, [("M", (40, 0)), ("Q", (48, -5), (45, -12)), ("Q", (38, -19), (26, -18)), ("Q", (14, -26), (0, -26)),
             ("Q", (-16, -26), (-26, -21)), ("Q", (-38, -18), (-46, -8)), ("L", (-48, 0))], edge_px=2.2)
    segs = [(32, 15, 8), (16, 21, 10), (0, 23, 10), (-16, 21, 10), (-30, 16, 9), (-41, 9, 6)]
    for x, hw, half_len in segs:
        shell(s, [("M", (x + half_len, 0)), ("Q", (x + half_len + 1, -hw), (x - 1, -hw)),
                  ("Q", (x - half_len - 1, -hw + 1), (x - half_len - 3, 0))], mirrored=True, edge_px=1.2)
        ribs(s, x + half_len * 0.6, x - half_len * 0.6, 2, hw * 0.8, 0.9)
        pore(s, x - 1, -hw * 0.62, 1.5 if hw > 18 else 1.1)
    shell(s, [("M", (26, 0)), ("Q", (4, -5), (-20, -3)), ("Q", (-34, -4), (-44, 0)), ("Q", (-34, 4), (-20, 3)),
              ("Q", (4, 5), (26, 0))], mirrored=False, edge_px=0.9, colour=P.hull_dark)
    for x in (18, 4, -10, -24, -36):
        pore(s, x, 0, 1.2, mirrored=False)
    # the heart glows through the thickest plate
    s.glow(2, 0, 9, GLOW, 0.6, core="#ffffff")
    # maw between the mandibles
    s.ellipse(45, 0, 5, 4, fill=s.radial([(0, GLOW, 0.9), (1, GLOW, 0)]))
    s.path("M39 0 Q43 -3 48 -2.5 L45 0 L48 2.5 Q43 3 39 0 Z", fill=P.accent_light, stroke=P.edge,
           stroke_width=s.px(1.0))
    eye(s, 36, 0, 2.4, 1.7)
    return s
