"""Minimal SVG writer limited to what nanosvg (SDL2_image) rasterizes faithfully.

nanosvg quirks this module works around:
- objectBoundingBox gradient coordinates must be percentages, plain fractions are read as pixels;
- fill-opacity is ignored on gradient fills, so gradient shapes carry `opacity` instead;
- `opacity` does not multiply down a group, a child's value replaces the group's, so only leaves
  carry it;
- gradients live in <defs> ahead of every shape, so a reader that resolves them as it goes finds them.
"""

import math


def fmt(v):
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in rgb)


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


ATTR_NAMES = {
    "stroke_width": "stroke-width",
    "fill_opacity": "fill-opacity",
    "stroke_opacity": "stroke-opacity",
    "stroke_linejoin": "stroke-linejoin",
    "stroke_linecap": "stroke-linecap",
    "fill_rule": "fill-rule",
}


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        parts.append(f'{ATTR_NAMES.get(k, k)}="{fmt(v)}"')
    return " ".join(parts)


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def mirror(points):
    """Closed outline from the upper half (y <= 0), nose to tail, mirrored about the x axis."""
    lower = [(x, -y) for x, y in reversed(points) if abs(y) > 1e-9]
    return list(points) + lower


def mirror_path(segments):
    """Upper half as path segments ('M'|'L'|'Q'|'C', points...), mirrored into one closed path.

    The first segment starts on the axis (the nose), the last ends on the axis (the tail)."""
    def flip(p):
        return (p[0], -p[1])

    d = []
    for cmd, *ps in segments:
        d.append(cmd + " ".join(f"{fmt(x)} {fmt(y)}" for x, y in ps))
    # walk back: each segment reversed, control points mirrored
    starts = []
    cur = segments[0][1]
    for cmd, *ps in segments:
        starts.append(cur)
        cur = ps[-1]
    for (cmd, *ps), start in zip(reversed(segments[1:]), reversed(starts[1:])):
        ctrl = [flip(p) for p in reversed(ps[:-1])]
        end = flip(start)
        d.append(cmd + " ".join(f"{fmt(x)} {fmt(y)}" for x, y in ctrl + [end]))
    return " ".join(d) + " Z"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


class Svg:
    def __init__(self, w, h, centre=True, scale=1.0):
        """Origin at the centre unless `centre` is False; design units times `scale` are pixels."""
        self.w, self.h = int(w), int(h)
        self.k = scale
        self.defs = []
        self.body = []
        self.next_id = 0
        self.gradients = {}
        self.depth = 0
        if centre or scale != 1.0:
            t = f"translate({fmt(self.w / 2)},{fmt(self.h / 2)})" if centre else ""
            if scale != 1.0:
                t += f" scale({scale:.5g})"
            self.body.append(f'<g transform="{t.strip()}">')
            self.depth = 1

    def px(self, pixels):
        """A length of `pixels` on screen in design units (stroke widths)."""
        return pixels / self.k

    def _id(self, prefix):
        self.next_id += 1
        return f"{prefix}{self.next_id}"

    def _gradient(self, tag, coords, stops):
        """Define a gradient once; an identical one asked for again is shared."""
        key = (tag, coords, self._stops(stops))
        if key not in self.gradients:
            gid = self._id(tag[0])
            self.defs.append(f'<{tag} id="{gid}" {coords}>{key[2]}</{tag}>')
            self.gradients[key] = f"url(#{gid})"
        return self.gradients[key]

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append(f'<stop offset="{fmt(off)}" stop-color="{col}" stop-opacity="{fmt(op)}"/>')
        return "".join(out)

    def linear(self, stops, x1, y1, x2, y2, user=False):
        """Linear gradient. Without `user` the coordinates are fractions of the shape's box."""
        if user:
            c = f'x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" gradientUnits="userSpaceOnUse"'
        else:
            c = (f'x1="{fmt(x1 * 100)}%" y1="{fmt(y1 * 100)}%" '
                 f'x2="{fmt(x2 * 100)}%" y2="{fmt(y2 * 100)}%"')
        return self._gradient("linearGradient", c, stops)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        if user:
            c = f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" gradientUnits="userSpaceOnUse"'
        else:
            c = f'cx="{fmt(cx * 100)}%" cy="{fmt(cy * 100)}%" r="{fmt(r * 100)}%"'
        return self._gradient("radialGradient", c, stops)

    def glow(self, cx, cy, r, colour, alpha=1.0, core=None):
        """A soft light: a disc whose radial gradient fades to transparent."""
        stops = [(0, core or colour, alpha), (0.35, colour, alpha * 0.55), (1, colour, 0)]
        self.circle(cx, cy, r, fill=self.radial(stops, cx, cy, r, user=True))

    def add(self, text):
        self.body.append(text)

    def open(self, transform=None, **kw):
        a = attrs(**kw)
        t = f' transform="{transform}"' if transform else ""
        self.body.append(f"<g{t}{(' ' + a) if a else ''}>")
        self.depth += 1

    def close(self):
        self.body.append("</g>")
        self.depth -= 1

    def path(self, d, **kw):
        self.body.append(f'<path d="{d}" {attrs(**kw)}/>')

    def poly(self, points, **kw):
        self.body.append(f'<polygon points="{pts(points)}" {attrs(**kw)}/>')

    def polyline(self, points, **kw):
        kw.setdefault("fill", "none")
        self.body.append(f'<polyline points="{pts(points)}" {attrs(**kw)}/>')

    def line(self, x1, y1, x2, y2, **kw):
        self.body.append(f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" {attrs(**kw)}/>')

    def circle(self, cx, cy, r, **kw):
        self.body.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {attrs(**kw)}/>')

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.body.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {attrs(**kw)}/>')

    def rect(self, x, y, w, h, rx=None, **kw):
        r = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
        self.body.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {attrs(**kw)}/>')

    def crect(self, cx, cy, w, h, rx=None, **kw):
        self.rect(cx - w / 2, cy - h / 2, w, h, rx, **kw)

    def text(self):
        body = self.body + ["</g>"] * self.depth
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return "\n".join([head, defs] + body + ["</svg>", ""])


def soft_ellipse(s, cx, cy, rx, ry, stops, rotate=0.0):
    """An ellipse filled by a radial gradient stretched with it (nanosvg keeps box gradients round)."""
    t = f"translate({fmt(cx)},{fmt(cy)})"
    if rotate:
        t += f" rotate({fmt(rotate)})"
    t += f" scale(1,{ry / rx:.5g})"
    s.open(transform=t)
    s.circle(0, 0, rx, fill=s.radial(stops, 0, 0, rx, user=True))
    s.close()
