"""Building blocks shared by the ships: hull plates, engines, cockpits, turret mounts, lights.

Ships are designed 100 design units long (x from -50 at the tail to +50 at the nose) and drawn
through a scale so that the sprite is the class's length at 32 pixels per world unit."""

import math

from svg import Svg, mirror, mirror_path, lighten, darken

PX_PER_UNIT = 32


def ship_canvas(length_units, half_width, design_length=100.0):
    """Canvas for a ship `length_units` long whose design reaches `half_width` off the axis."""
    length_px = round(length_units * PX_PER_UNIT)
    k = length_px / design_length
    height_px = 2 * math.ceil((half_width + 2) * k)
    return Svg(length_px, height_px, scale=k)


def hull_fill(s, pal, vertical=True):
    """Metal lit from above: bright just over the spine, darker towards the lower edge."""
    stops = [(0, pal.hull), (0.38, pal.hull_light), (0.55, pal.hull), (1, pal.hull_dark)]
    return s.linear(stops, 0, 0, 0, 1) if vertical else s.linear(stops, 0, 0, 1, 0)


def plate_fill(s, colour, dark):
    return s.linear([(0, lighten(colour, 0.18)), (0.5, colour), (1, dark)], 0, 0, 0, 1)


def hull(s, points, pal, sym=True, edge_px=1.6, fill=None):
    outline = mirror(points) if sym else points
    s.poly(outline, fill=fill or hull_fill(s, pal), stroke=pal.edge, stroke_width=s.px(edge_px),
           stroke_linejoin="round")


def hull_path(s, segments, pal, edge_px=1.6, fill=None):
    s.path(mirror_path(segments), fill=fill or hull_fill(s, pal), stroke=pal.edge,
           stroke_width=s.px(edge_px), stroke_linejoin="round")


def plate(s, points, colour, dark=None, sym=False, edge=None, edge_px=1.0):
    outline = mirror(points) if sym else points
    s.poly(outline, fill=plate_fill(s, colour, dark or darken(colour, 0.35)),
           stroke=edge, stroke_width=s.px(edge_px) if edge else None, stroke_linejoin="round")


def pair(s, fn, points, *args, **kw):
    """Draw `fn` for a part above the axis and its mirror image below."""
    fn(s, points, *args, **kw)
    fn(s, [(x, -y) for x, y in points], *args, **kw)


def seam(s, points, pal, px=0.9, opacity=0.55):
    s.polyline(points, stroke=pal.edge, stroke_width=s.px(px), stroke_opacity=opacity,
               stroke_linecap="round", stroke_linejoin="round")


def seams(s, lines, pal, px=0.9, mirrored=True):
    for ln in lines:
        seam(s, ln, pal, px)
        if mirrored:
            seam(s, [(x, -y) for x, y in ln], pal, px)


def stripe(s, points, colour, px=2.0, opacity=1.0, mirrored=False):
    for ln in ([points, [(x, -y) for x, y in points]] if mirrored else [points]):
        s.polyline(ln, stroke=colour, stroke_width=s.px(px), stroke_opacity=opacity,
                   stroke_linecap="round", stroke_linejoin="round")


def engine(s, x, y, length, width, pal, flame=1.0):
    """A nozzle whose exhaust faces -x, with a soft glow behind it."""
    if flame > 0:
        s.ellipse(x, y, max(2.5, length * 0.45) * flame, width * 0.8 * flame,
                  fill=s.radial([(0, pal.engine_core, 0.95), (0.35, pal.engine, 0.7), (1, pal.engine, 0)]))
    s.crect(x + length / 2, y, length, width, rx=width * 0.18,
            fill=s.linear([(0, pal.plate_dark), (0.45, lighten(pal.plate_dark, 0.35)), (1, darken(pal.plate_dark, 0.4))],
                          0, 0, 0, 1),
            stroke=pal.edge, stroke_width=s.px(1.0))
    s.crect(x + length * 0.06, y, length * 0.12, width * 0.7, fill=pal.engine_core, opacity=0.9)


def engines(s, x, ys, length, width, pal, flame=1.0):
    for y in ys:
        engine(s, x, y, length, width, pal, flame)


def canopy(s, points, pal, sym=True):
    outline = mirror(points) if sym else points
    s.poly(outline, fill=s.linear([(0, lighten(pal.glass, 0.5)), (0.5, pal.glass), (1, darken(pal.glass, 0.5))],
                                  0, 0, 0, 1),
           stroke=pal.edge, stroke_width=s.px(1.0), stroke_linejoin="round")


def mount(s, x, y, r, pal):
    """Turret ring: the turret sprite sits on top of it."""
    s.circle(x, y, r, fill=pal.hull_dark, stroke=pal.edge, stroke_width=s.px(1.0))
    s.circle(x, y, r * 0.62, fill=darken(pal.hull_dark, 0.35))


def mounts(s, spots, r, pal, mirrored=False):
    for x, y in spots:
        mount(s, x, y, r, pal)
        if mirrored and abs(y) > 1e-6:
            mount(s, x, -y, r, pal)


def light(s, x, y, r, colour, core="#ffffff"):
    s.glow(x, y, r * 2.6, colour, 0.7)
    s.circle(x, y, r, fill=core)


def lights(s, spots, r, colour, mirrored=True):
    for x, y in spots:
        light(s, x, y, r, colour)
        if mirrored and abs(y) > 1e-6:
            light(s, x, -y, r, colour)


def windows(s, x0, x1, y, n, size, colour, mirrored=True):
    for i in range(n):
        x = x0 + (x1 - x0) * (i / max(1, n - 1))
        for yy in ([y, -y] if mirrored and y else [y]):
            s.crect(x, yy, size * 1.6, size, fill=colour, opacity=0.9)


def rivets(s, points, r, colour):
    for x, y in points:
        s.circle(x, y, r, fill=colour)


def hazard(s, x, y, w, h, colour, dark, n=4):
    """Diagonal warning bands across a rectangle."""
    s.crect(x, y, w, h, fill=dark)
    step = w / n
    for i in range(n):
        x0 = x - w / 2 + i * step
        s.poly([(x0, y + h / 2), (x0 + step * 0.5, y + h / 2), (x0 + step * 0.5 + h * 0.4, y - h / 2),
                (x0 + h * 0.4, y - h / 2)], fill=colour)


def seg_d(segments, flip=False):
    """Path data from ('M'|'L'|'Q'|'C', points...) segments, closed; `flip` mirrors it below the axis."""
    out = []
    for cmd, *ps in segments:
        out.append(cmd + " ".join(f"{x:.2f} {(-y if flip else y):.2f}" for x, y in ps))
    return " ".join(out) + " Z"


def curved_plate(s, segments, colour, dark=None, edge=None, edge_px=1.0, mirrored=False):
    for flip in ([False, True] if mirrored else [False]):
        s.path(seg_d(segments, flip), fill=plate_fill(s, colour, dark or darken(colour, 0.35)),
               stroke=edge, stroke_width=s.px(edge_px) if edge else None, stroke_linejoin="round")


def curved_hull_part(s, segments, pal, mirrored=True, edge_px=1.4):
    for flip in ([False, True] if mirrored else [False]):
        s.path(seg_d(segments, flip), fill=hull_fill(s, pal), stroke=pal.edge, stroke_width=s.px(edge_px),
               stroke_linejoin="round")
