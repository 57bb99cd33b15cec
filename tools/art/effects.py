"""Effects and pickups: glows, sparks, smoke, fireballs, shields, flames, jump portals."""

import math
import random

from parts import PX_PER_UNIT
from registry import register
from svg import Svg, darken, polar, soft_ellipse


def blob_path(cx, cy, radii, start=0.0):
    """A closed billowing outline through points at `radii` around the centre, smoothed with quadratics."""
    n = len(radii)
    pts = [polar(cx, cy, r, start + i * 360 / n) for i, r in enumerate(radii)]
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M{mids[-1][0]:.2f} {mids[-1][1]:.2f}"
    for i in range(n):
        d += f" Q{pts[i][0]:.2f} {pts[i][1]:.2f} {mids[i][0]:.2f} {mids[i][1]:.2f}"
    return d + " Z"


def glow():
    s = Svg(64, 64)
    s.circle(0, 0, 32, fill=s.radial([(0, "#ffffff", 1), (0.25, "#ffffff", 0.7), (0.6, "#ffffff", 0.2),
                                      (1, "#ffffff", 0)], 0, 0, 32, user=True))
    return s


def spark():
    s = Svg(32, 8)
    soft_ellipse(s, 0, 0, 16, 4, [(0, "#ffffff", 1), (0.4, "#ffffff", 0.6), (1, "#ffffff", 0)])
    soft_ellipse(s, 4, 0, 8, 1.4, [(0, "#ffffff", 1), (1, "#ffffff", 0.2)])
    return s


def smoke():
    rng = random.Random("smoke")
    s = Svg(64, 64)
    for _ in range(7):
        x, y = rng.uniform(-9, 9), rng.uniform(-9, 9)
        r = rng.uniform(12, 19)
        shade = rng.choice(["#8a8d93", "#9da0a6", "#767980"])
        s.circle(x, y, r, fill=s.radial([(0, shade, 0.5), (0.6, shade, 0.3), (1, shade, 0)], x, y, r, user=True))
    return s


def debris():
    s = Svg(16, 16)
    s.poly([(7, -2), (1, -6.5), (-6, -4), (-7, 3), (-1, 6), (5, 3)],
           fill=s.linear([(0, "#8a8078"), (0.5, "#5a524c"), (1, "#2c2724")], 0, 0, 0.6, 1), stroke="#0b0a09",
           stroke_width=0.9, stroke_linejoin="round")
    s.line(-4, -3, 3, 3, stroke="#0b0a09", stroke_width=0.6, stroke_opacity=0.6)
    s.line(5, 3, 7, -2, stroke="#ff8a3a", stroke_width=0.9, stroke_opacity=0.8)
    return s


FIRE = [("#5a1208", "#8c2a0e"), ("#c2410f", "#f26a1b"), ("#f59a2e", "#ffc45a"), ("#fff0c8", "#ffffff")]


def explosion(px, seed, puffs):
    """A fireball: ragged dark red rim, orange body, yellow heat and a white-hot core."""
    rng = random.Random(seed)
    s = Svg(px, px, scale=px / 100)
    s.circle(0, 0, 50, fill=s.radial([(0, "#ff9a40", 0.45), (0.6, "#ff6a20", 0.15), (1, "#ff6a20", 0)], 0, 0, 50,
                                     user=True))
    for layer, (r0, jitter, count) in enumerate(((38, 9, 18), (29, 7, 15), (20, 5, 12), (10, 2.5, 8))):
        outer, inner = FIRE[layer]
        # a few random waves around the rim plus small tongues: billowing, never regular
        waves = [(k, rng.uniform(0.3, 1.0) / k ** 0.5, rng.uniform(0, 2 * math.pi)) for k in (2, 3, 5, 7)]
        count += 8
        radii = []
        for i in range(count):
            a = 2 * math.pi * i / count
            n = sum(amp * math.sin(k * a + ph) for k, amp, ph in waves) / 1.6
            radii.append(r0 + jitter * (n + (0.5 if i % 3 == 0 else -0.1) * rng.uniform(0.3, 1.0)))
        ox, oy = rng.uniform(-2, 2), rng.uniform(-2, 2)
        s.path(blob_path(ox, oy, radii, rng.uniform(0, 360)),
               fill=s.radial([(0, inner), (0.7, outer), (1, darken(outer, 0.2))], ox, oy, r0 + jitter, user=True),
               opacity=0.95)
    for _ in range(puffs):
        a = rng.uniform(0, 360)
        x, y = polar(0, 0, rng.uniform(28, 40), a)
        r = rng.uniform(5, 9)
        s.circle(x, y, r, fill=s.radial([(0, "#3a2a24", 0.7), (1, "#3a2a24", 0)], x, y, r, user=True))
    for _ in range(puffs + 3):
        x, y = polar(0, 0, rng.uniform(30, 46), rng.uniform(0, 360))
        s.circle(x, y, rng.uniform(0.8, 1.6), fill="#ffd08a")
    return s


def shield_bubble():
    s = Svg(256, 256)
    s.circle(0, 0, 127, fill=s.radial([(0, "#dffcff", 0), (0.55, "#bff8ff", 0.06), (0.82, "#9ff2ff", 0.22),
                                       (0.93, "#e8feff", 0.7), (0.97, "#ffffff", 0.5), (1, "#ffffff", 0)], 0, 0, 127,
                                      user=True))
    # a brighter crescent where light catches the top of the bubble
    s.path("M-96 -54 Q0 -132 96 -54 Q0 -112 -96 -54 Z", fill="#ffffff", opacity=0.28)
    return s


def thruster():
    # flame leaving the nozzle at the right edge and trailing off to -x
    s = Svg(64, 24)
    soft_ellipse(s, 6, 0, 26, 11, [(0, "#ffffff", 0.9), (0.4, "#e6f4ff", 0.6), (1, "#e6f4ff", 0)])
    s.path("M32 -7 Q10 -6 -30 0 Q10 6 32 7 Z", fill=s.linear([(0, "#e6f4ff", 0), (0.6, "#ffffff", 0.7),
                                                              (1, "#ffffff", 1)], -30, 0, 32, 0, user=True))
    s.path("M32 -3.5 Q18 -3 2 0 Q18 3 32 3.5 Z", fill="#ffffff")
    return s


def spiral_arm(s, arms, turn, r_in, r_out, width, colour, alpha, phase=0.0):
    for k in range(arms):
        base = phase + k * 360 / arms
        outer, inner = [], []
        steps = 28
        for i in range(steps + 1):
            t = i / steps
            r = r_in + (r_out - r_in) * t
            a = base + turn * t
            w = width * math.sin(math.pi * min(1.0, t * 1.1)) + 0.4
            outer.append(polar(0, 0, r + w / 2, a))
            inner.append(polar(0, 0, max(0.0, r - w / 2), a))
        pts = outer + list(reversed(inner))
        s.poly(pts, fill=s.radial([(0, "#ffffff", alpha), (0.45, colour, alpha * 0.8), (1, colour, 0)], 0, 0, r_out,
                                  user=True))


def portal():
    s = Svg(8 * PX_PER_UNIT, 8 * PX_PER_UNIT, scale=8 * PX_PER_UNIT / 100)
    s.circle(0, 0, 50, fill=s.radial([(0, "#bff8ff", 0.5), (0.5, "#3f7cff", 0.25), (0.8, "#6b3de0", 0.12),
                                      (1, "#6b3de0", 0)], 0, 0, 50, user=True))
    spiral_arm(s, 5, 220, 4, 48, 9, "#5fb8ff", 0.8)
    spiral_arm(s, 5, 220, 4, 40, 4, "#e8feff", 0.9, 36)
    s.circle(0, 0, 14, fill=s.radial([(0, "#ffffff", 1), (0.4, "#dffcff", 0.9), (1, "#7fe9ff", 0)], 0, 0, 14,
                                     user=True))
    return s


def portal_ring():
    s = Svg(256, 256, scale=2.56)
    s.circle(0, 0, 48, fill="none", stroke=s.radial([(0.8, "#7fe9ff", 0), (0.9, "#bff8ff", 0.9), (1, "#7fe9ff", 0)],
                                                      0, 0, 50, user=True), stroke_width=8)
    s.circle(0, 0, 44, fill="none", stroke="#e8feff", stroke_width=0.8, stroke_opacity=0.9)
    for i in range(24):
        p0, p1 = polar(0, 0, 38, i * 15), polar(0, 0, 41 if i % 3 else 35, i * 15)
        s.line(*p0, *p1, stroke="#bff8ff", stroke_width=1.0 if i % 3 else 1.8, stroke_opacity=0.8,
               stroke_linecap="round")
    return s


def hit_flash():
    s = Svg(32, 32)
    s.circle(0, 0, 16, fill=s.radial([(0, "#ffffff", 1), (0.3, "#ffffff", 0.6), (1, "#ffffff", 0)], 0, 0, 16,
                                     user=True))
    for a in (0, 90, 45, 135):
        long = a % 90 == 0
        soft_ellipse(s, 0, 0, 16 if long else 10, 1.6 if long else 1.1,
                     [(0, "#ffffff", 1), (1, "#ffffff", 0)], rotate=a)
    return s


def credits():
    # a faceted gold crystal in its own glow
    s = Svg(32, 32)
    s.circle(0, 0, 16, fill=s.radial([(0, "#ffd77a", 0.8), (0.5, "#ffb347", 0.35), (1, "#ffb347", 0)], 0, 0, 16,
                                     user=True))
    s.poly([(0, -13), (7.5, -5), (7.5, 5), (0, 13), (-7.5, 5), (-7.5, -5)], fill="#c9861e", stroke="#4a2e06",
           stroke_width=0.9, stroke_linejoin="round")
    s.poly([(0, -13), (7.5, -5), (0, -2), (-7.5, -5)], fill="#ffe7a8")
    s.poly([(0, -2), (7.5, -5), (7.5, 5), (0, 13)], fill="#e89a30")
    s.poly([(0, -2), (-7.5, -5), (-7.5, 5), (0, 13)], fill="#ffc857")
    s.line(0, -2, 0, 13, stroke="#4a2e06", stroke_width=0.5, stroke_opacity=0.5)
    s.circle(-3, -7, 1.3, fill="#ffffff")
    return s


def module_crate():
    s = Svg(40, 40)
    s.circle(0, 0, 20, fill=s.radial([(0, "#bff8ff", 0.5), (1, "#bff8ff", 0)], 0, 0, 20, user=True))
    s.rect(-12, -12, 24, 24, rx=3, fill=s.linear([(0, "#c7ced6"), (0.5, "#8d96a1"), (1, "#4f5761")], 0, 0, 1, 1),
           stroke="#1b1f24", stroke_width=1.2)
    s.rect(-12, -3, 24, 6, fill="#5b636d", stroke="#1b1f24", stroke_width=0.8)
    for x, y in ((-9, -9), (9, -9), (-9, 9), (9, 9)):
        s.circle(x, y, 1.1, fill="#2a2f35")
    s.circle(0, 0, 5, fill=s.radial([(0, "#ffffff"), (0.5, "#bff8ff"), (1, "#00c4d4")]), stroke="#1b1f24",
             stroke_width=0.8)
    return s


register("effects/Glow", glow)
register("effects/Spark", spark)
register("effects/Smoke", smoke)
register("effects/Debris", debris)
register("effects/ExplosionSmall", lambda: explosion(64, "exp-s", 3))
register("effects/ExplosionLarge", lambda: explosion(128, "exp-l", 5))
register("effects/ExplosionBig", lambda: explosion(256, "exp-b", 8))
register("effects/ShieldBubble", shield_bubble)
register("effects/Thruster", thruster)
register("effects/Portal", portal)
register("effects/PortalRing", portal_ring)
register("effects/HitFlash", hit_flash)
register("pickups/Credits", credits)
register("pickups/ModuleCrate", module_crate)
