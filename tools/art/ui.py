"""Interface kit and map marks: dark translucent navy, thin cyan edges, white where tinted at run time."""

from palette import UI_CYAN as CYAN, UI_NAVY as NAVY, UI_NAVY_LIGHT as NAVY_LIGHT
from registry import register
from svg import Svg, polar, soft_ellipse

EDGE_DARK = "#050b14"
WHITE = "#ffffff"


# map

def node():
    s = Svg(64, 64)
    s.circle(0, 0, 31, fill=s.radial([(0, WHITE, 0.5), (0.6, WHITE, 0.15), (1, WHITE, 0)], 0, 0, 31, user=True))
    s.circle(0, 0, 15, fill=s.radial([(0, WHITE), (0.75, "#e6e9ee"), (1, "#b9bfc8")], 0.4, 0.35, 0.7),
             stroke=WHITE, stroke_width=1.5)
    s.circle(0, 0, 20, fill="none", stroke=WHITE, stroke_width=1.4, stroke_opacity=0.8)
    return s


def node_ring():
    s = Svg(96, 96)
    s.circle(0, 0, 40, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.55)
    for a in (0, 90, 180, 270):
        p = [polar(0, 0, 45, a + d) for d in range(-22, 23, 4)]
        s.polyline(p, stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
        tip = polar(0, 0, 37, a)
        s.poly([polar(0, 0, 42, a - 5), polar(0, 0, 42, a + 5), tip], fill=WHITE)
    return s


def fleet_marker():
    s = Svg(48, 48)
    s.circle(0, 0, 23, fill=s.radial([(0, CYAN, 0.45), (1, CYAN, 0)], 0, 0, 23, user=True))
    s.poly([(20, 0), (-14, -14), (-7, 0), (-14, 14)], fill=CYAN, stroke=EDGE_DARK, stroke_width=1.6,
           stroke_linejoin="round")
    s.poly([(14, 0), (-6, -8), (-2, 0), (-6, 8)], fill="#d8feff")
    return s


def route_dot():
    s = Svg(12, 12)
    s.circle(0, 0, 6, fill=s.radial([(0, WHITE, 1), (0.5, WHITE, 0.9), (1, WHITE, 0)], 0, 0, 6, user=True))
    return s


def station_level():
    s = Svg(32, 32)
    hexagon = [polar(0, 0, 14.5, 30 + i * 60) for i in range(6)]
    s.poly(hexagon, fill=s.linear([(0, NAVY_LIGHT), (1, NAVY)], 0, 0, 0, 1), stroke=CYAN, stroke_width=1.5,
           stroke_linejoin="round")
    return s


def blade(s, angle):
    s.open(transform=f"rotate({angle})")
    s.poly([(18, 0), (13, -2.4), (-8, -2.4), (-8, 2.4), (13, 2.4)], fill="#e8edf2", stroke=EDGE_DARK,
           stroke_width=1.2, stroke_linejoin="round")
    s.line(-8, 0, 14, 0, stroke="#9aa4b0", stroke_width=0.8)
    s.rect(-10, -6, 3, 12, rx=1, fill="#c9a45a", stroke=EDGE_DARK, stroke_width=1)
    s.rect(-17, -2, 7, 4, rx=1.5, fill="#7a5a2e", stroke=EDGE_DARK, stroke_width=1)
    s.close()


def fight():
    s = Svg(48, 48)
    s.circle(0, 0, 22, fill=s.radial([(0, "#ff9a40", 0.6), (1, "#ff9a40", 0)], 0, 0, 22, user=True))
    blade(s, -45)
    blade(s, -135)
    s.circle(0, -1, 3, fill=WHITE)
    return s


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    return [polar(cx, cy, r_out if i % 2 == 0 else r_in, rot + i * 180 / n) for i in range(2 * n)]


def mission_mark():
    s = Svg(48, 48)
    s.circle(0, 0, 23, fill=s.radial([(0, CYAN, 0.4), (1, CYAN, 0)], 0, 0, 23, user=True))
    s.poly([(0, -19), (19, 0), (0, 19), (-19, 0)], fill=NAVY, stroke=CYAN, stroke_width=2.2, stroke_linejoin="round")
    s.poly(star(0, 0.8, 11, 4.6), fill=WHITE)
    return s


def story_mark():
    """The story's sector: a gold diamond with an exclamation mark."""
    s = Svg(48, 48)
    gold = "#ffc23a"
    s.circle(0, 0, 23, fill=s.radial([(0, gold, 0.45), (1, gold, 0)], 0, 0, 23, user=True))
    s.poly([(0, -19), (19, 0), (0, 19), (-19, 0)], fill="#2a1a04", stroke=gold, stroke_width=2.2, stroke_linejoin="round")
    s.poly([(-2.6, -10), (2.6, -10), (1.6, 3), (-1.6, 3)], fill=WHITE)
    s.circle(0, 7.5, 2.4, fill=WHITE)
    return s


def visited_mark():
    """A sector the fleet has been to: a small tick in a ring."""
    s = Svg(32, 32)
    s.circle(0, 0, 13, fill=NAVY, stroke=WHITE, stroke_width=2, stroke_opacity=0.8)
    s.polyline([(-6, 0.5), (-1.5, 5), (6.5, -5)], stroke=CYAN, stroke_width=3, stroke_linecap="round",
               stroke_linejoin="round")
    return s


def ambush():
    s = Svg(48, 48)
    s.circle(0, 0, 23, fill=s.radial([(0, "#ff5a36", 0.45), (1, "#ff5a36", 0)], 0, 0, 23, user=True))
    s.circle(0, 0, 17, fill="#1a0a08", stroke="#ff5a36", stroke_width=2.4)
    for dx in (-6, 0, 6):
        s.poly([(dx - 5, -10), (dx - 2.4, -10), (dx + 5, 10), (dx + 2.4, 10)], fill=WHITE)
    return s


# panels, buttons, bars

def panel():
    # plain corners and a flat body so the engine can nine-slice it
    s = Svg(64, 64)
    s.rect(-31.25, -31.25, 62.5, 62.5, rx=6, fill=NAVY, fill_opacity=0.86, stroke=CYAN, stroke_width=1.5,
           stroke_opacity=0.9)
    return s


def panel_header():
    s = Svg(256, 48)
    s.rect(-127.25, -23.25, 254.5, 46.5, rx=6, fill=s.linear([(0, NAVY_LIGHT, 1), (1, NAVY, 1)], 0, 0, 0, 1),
           opacity=0.95)
    s.rect(-127.25, -23.25, 254.5, 46.5, rx=6, fill="none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.9)
    s.line(-118, 19, 118, 19, stroke=CYAN, stroke_width=2)
    s.rect(-127, -23, 6, 46, rx=3, fill=CYAN, fill_opacity=0.9)
    return s


def button(state):
    s = Svg(192, 56)
    top, bottom, edge, edge_op, glow = {
        "normal": ("#1d3d63", "#0f2440", CYAN, 1.0, 0.0),
        "pressed": ("#0a1a2e", "#14355a", "#7ff9ff", 1.0, 0.35),
        "disabled": ("#2a3038", "#1c2128", "#6a7380", 0.8, 0.0),
    }[state]
    s.rect(-94.75, -26.75, 189.5, 53.5, rx=8, fill=s.linear([(0, top), (1, bottom)], 0, 0, 0, 1), opacity=0.95)
    if glow:
        s.rect(-90, -22, 180, 44, rx=6, fill=s.linear([(0, CYAN, glow), (0.5, CYAN, 0), (1, CYAN, glow)], 0, 0, 0, 1))
    if state == "normal":
        s.rect(-88, -22, 176, 12, rx=5, fill=WHITE, fill_opacity=0.08)
    s.rect(-94.75, -26.75, 189.5, 53.5, rx=8, fill="none", stroke=edge, stroke_width=2.5 if state == "pressed" else 1.5,
           stroke_opacity=edge_op)
    return s


def toggle(on):
    s = Svg(64, 32)
    s.rect(-30, -13, 60, 26, rx=13, fill=s.linear([(0, "#0a8fa0" if on else "#1a2433"),
                                                   (1, "#00c4d4" if on else "#0e1622")], 0, 0, 0, 1),
           stroke=CYAN if on else "#4a5668", stroke_width=1.5)
    x = 16 if on else -16
    s.circle(x, 0, 10, fill=s.radial([(0, WHITE), (0.7, "#e6f8ff" if on else "#b9c1cc"), (1, "#9aa4b0")], 0.4, 0.35,
                                     0.7), stroke=EDGE_DARK, stroke_width=1.2)
    return s


def slider_track():
    s = Svg(256, 12)
    s.rect(-127, -5, 254, 10, rx=5, fill="#07111f", stroke="#2a3a52", stroke_width=1.2)
    return s


def slider_fill():
    s = Svg(256, 12)
    s.rect(-127, -5, 254, 10, rx=5, fill=s.linear([(0, "#8ffbff"), (0.5, CYAN), (1, "#0a8fa0")], 0, 0, 0, 1))
    return s


def slider_handle():
    s = Svg(32, 32)
    s.circle(0, 0, 15, fill=s.radial([(0, CYAN, 0.5), (1, CYAN, 0)], 0, 0, 15, user=True))
    s.circle(0, 0, 10, fill=s.radial([(0, WHITE), (0.7, "#d8feff"), (1, "#8fc8d0")], 0.4, 0.35, 0.7), stroke=CYAN,
             stroke_width=2)
    return s


def bar(top, mid, bottom):
    s = Svg(256, 16)
    s.rect(-127, -7, 254, 14, rx=3, fill=s.linear([(0, top), (0.45, mid), (1, bottom)], 0, 0, 0, 1))
    s.rect(-125, -6, 250, 4, rx=2, fill=WHITE, fill_opacity=0.3)
    return s


def bar_back():
    s = Svg(256, 16)
    s.rect(-127.5, -7.5, 255, 15, rx=3.5, fill="#050b14", fill_opacity=0.85, stroke="#2a3a52", stroke_width=1)
    return s


def red_dot():
    s = Svg(16, 16)
    s.circle(0, 0, 6.5, fill=s.radial([(0, "#ff6a6a"), (0.7, "#e02424"), (1, "#a81414")], 0.4, 0.35, 0.7),
             stroke=WHITE, stroke_width=1.5)
    return s


def spinner():
    s = Svg(64, 64)
    for i in range(12):
        x, y = polar(0, 0, 23, i * 30)
        s.circle(x, y, 2.2 + i * 0.22, fill=CYAN, fill_opacity=round(0.15 + 0.85 * i / 11, 2))
    return s


def check_mark():
    s = Svg(48, 48)
    s.polyline([(-14, 1), (-5, 11), (15, -11)], stroke=EDGE_DARK, stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round")
    s.polyline([(-14, 1), (-5, 11), (15, -11)], stroke=CYAN, stroke_width=6, stroke_linecap="round",
               stroke_linejoin="round")
    return s


def cross():
    s = Svg(48, 48)
    for col, w in ((EDGE_DARK, 9), ("#ff6a5a", 6)):
        s.line(-12, -12, 12, 12, stroke=col, stroke_width=w, stroke_linecap="round")
        s.line(12, -12, -12, 12, stroke=col, stroke_width=w, stroke_linecap="round")
    return s


def cursor(attack):
    # the tip sits on the top-left pixel: that is the hotspot
    s = Svg(32, 32, centre=False)
    arrow = [(1, 1), (1, 24), (7, 18.5), (11, 28), (15, 26.3), (11, 17), (19, 17)]
    s.poly(arrow, fill=WHITE if not attack else "#ffd0c4", stroke=EDGE_DARK, stroke_width=1.6,
           stroke_linejoin="round")
    s.line(3, 4, 3, 19, stroke=CYAN if not attack else "#ff5a36", stroke_width=1.4, stroke_linecap="round")
    if attack:
        cx, cy = 23, 23
        s.circle(cx, cy, 6.5, fill="none", stroke=EDGE_DARK, stroke_width=3.4)
        s.circle(cx, cy, 6.5, fill="none", stroke="#ff5a36", stroke_width=1.8)
        for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            s.line(cx + dx * 4, cy + dy * 4, cx + dx * 9, cy + dy * 9, stroke="#ff5a36", stroke_width=1.6,
                   stroke_linecap="round")
    return s


def selection():
    s = Svg(64, 64)
    for a in (45, 135, 225, 315):
        p = [polar(0, 0, 28, a + d) for d in range(-25, 26, 5)]
        s.polyline(p, stroke=EDGE_DARK, stroke_width=4.5, stroke_linecap="round", stroke_opacity=0.6)
        s.polyline(p, stroke=WHITE, stroke_width=2.6, stroke_linecap="round")
    return s


def offscreen_arrow():
    s = Svg(32, 32)
    s.poly([(14, 0), (-10, -12), (-5, 0), (-10, 12)], fill=WHITE, stroke=EDGE_DARK, stroke_width=1.4,
           stroke_linejoin="round")
    return s


def letterbox():
    s = Svg(64, 16)
    s.rect(-32, -8, 64, 16, fill="#000000")
    return s


def save_icon():
    s = Svg(48, 48)
    s.circle(0, 0, 23, fill=s.radial([(0, CYAN, 0.35), (1, CYAN, 0)], 0, 0, 23, user=True))
    s.path("M-14 -16 L9 -16 L16 -9 L16 16 L-14 16 Z", fill=NAVY, stroke=CYAN, stroke_width=2.2,
           stroke_linejoin="round")
    s.rect(-8, -16, 14, 10, fill=CYAN, fill_opacity=0.85)
    s.rect(-9, 3, 18, 13, rx=1.5, fill="#d8feff")
    return s


def cloud_path(cx, cy, k):
    return (f"M{cx - 15 * k:.2f} {cy + 9 * k:.2f} "
            f"Q{cx - 22 * k:.2f} {cy + 9 * k:.2f} {cx - 21 * k:.2f} {cy + 1 * k:.2f} "
            f"Q{cx - 20 * k:.2f} {cy - 6 * k:.2f} {cx - 12 * k:.2f} {cy - 5 * k:.2f} "
            f"Q{cx - 9 * k:.2f} {cy - 15 * k:.2f} {cx + 1 * k:.2f} {cy - 14 * k:.2f} "
            f"Q{cx + 10 * k:.2f} {cy - 13 * k:.2f} {cx + 12 * k:.2f} {cy - 4 * k:.2f} "
            f"Q{cx + 21 * k:.2f} {cy - 4 * k:.2f} {cx + 21 * k:.2f} {cy + 3 * k:.2f} "
            f"Q{cx + 21 * k:.2f} {cy + 9 * k:.2f} {cx + 14 * k:.2f} {cy + 9 * k:.2f} Z")


def cloud_icon():
    s = Svg(48, 48)
    s.path(cloud_path(0, 2, 1), fill=s.linear([(0, WHITE), (1, "#bfe9f2")], 0, 0, 0, 1), stroke=CYAN,
           stroke_width=2, stroke_linejoin="round")
    return s


def coin():
    s = Svg(32, 32)
    s.circle(0, 0, 14, fill=s.radial([(0, "#ffe7a8"), (0.6, "#f0b040"), (1, "#b87818")], 0.4, 0.35, 0.75),
             stroke="#4a2e06", stroke_width=1.2)
    s.circle(0, 0, 10, fill="none", stroke="#a86a14", stroke_width=1.4)
    s.poly([(0, -6.5), (4.5, 0), (0, 6.5), (-4.5, 0)], fill="#fff2c8", stroke="#a86a14", stroke_width=0.8)
    return s


def logo():
    """Title emblem: three ships in a spearhead, a ring of orbit and a bright star behind them."""
    s = Svg(768, 256)
    soft_ellipse(s, 0, 0, 380, 120, [(0, "#3fd8ff", 0.35), (0.5, "#1f5fd0", 0.15), (1, "#1f5fd0", 0)])
    s.open(transform="scale(1,0.36)")
    for r, w, op in ((330, 6, 0.9), (300, 2, 0.6)):
        s.circle(0, 0, r, fill="none", stroke=CYAN, stroke_width=w, stroke_opacity=op)
    s.close()
    s.circle(0, 0, 90, fill=s.radial([(0, WHITE, 1), (0.2, "#dffcff", 0.8), (0.5, CYAN, 0.3), (1, CYAN, 0)], 0, 0,
                                     90, user=True))
    for a in (0, 90):
        soft_ellipse(s, 0, 0, 170 if a == 0 else 80, 3, [(0, WHITE, 1), (1, WHITE, 0)], rotate=a)

    def ship(x, y, k, lead):
        s.open(transform=f"translate({x},{y}) scale({k})")
        s.poly([(40, 0), (-6, -10), (-20, -26), (-30, -26), (-24, -8), (-34, -6), (-34, 6), (-24, 8), (-30, 26),
                (-20, 26), (-6, 10)], fill=s.linear([(0, "#ffffff"), (0.45, "#e4eaf0"), (1, "#8f99a6")], 0, 0, 0, 1),
               stroke="#0b1a2e", stroke_width=2.2, stroke_linejoin="round")
        s.poly([(-10, -14), (-20, -24), (-24, -24), (-16, -12)], fill=CYAN)
        s.poly([(-10, 14), (-20, 24), (-24, 24), (-16, 12)], fill=CYAN)
        s.ellipse(10, 0, 10, 3.4, fill="#0f5f73")
        soft_ellipse(s, -40, 0, 14, 6, [(0, WHITE, 1), (0.4, CYAN, 0.8), (1, CYAN, 0)])
        s.close()
        if lead:
            soft_ellipse(s, x - 34 * k - 60, y, 70, 5, [(0, CYAN, 0.7), (1, CYAN, 0)])

    ship(-120, -62, 1.3, False)
    ship(-120, 62, 1.3, False)
    ship(40, 0, 2.0, True)
    for x, y, r in ((-300, -70, 2), (280, -80, 2.5), (320, 60, 1.6), (-260, 80, 1.8), (180, 95, 1.4)):
        s.circle(x, y, r * 4, fill=s.radial([(0, WHITE, 0.7), (1, WHITE, 0)], x, y, r * 4, user=True))
        s.circle(x, y, r, fill=WHITE)
    return s


register("map/Node", node)
register("map/NodeRing", node_ring)
register("map/FleetMarker", fleet_marker)
register("map/RouteDot", route_dot)
register("map/StationLevel", station_level)
register("map/Fight", fight)
register("map/MissionMark", mission_mark)
register("map/Ambush", ambush)
register("map/StoryMark", story_mark)
register("map/VisitedMark", visited_mark)
register("ui/Panel", panel)
register("ui/PanelHeader", panel_header)
register("ui/Button", lambda: button("normal"))
register("ui/ButtonPressed", lambda: button("pressed"))
register("ui/ButtonDisabled", lambda: button("disabled"))
register("ui/Toggle", lambda: toggle(False))
register("ui/ToggleOn", lambda: toggle(True))
register("ui/SliderTrack", slider_track)
register("ui/SliderFill", slider_fill)
register("ui/SliderHandle", slider_handle)
register("ui/BarBack", bar_back)
register("ui/BarHull", lambda: bar("#f2fff6", "#8ff0b8", "#2fae6a"))
register("ui/BarShield", lambda: bar("#c8fdff", CYAN, "#0a8fa0"))
register("ui/BarEnergy", lambda: bar("#fff0b0", "#ffc23a", "#e07a10"))
register("ui/RedDot", red_dot)
register("ui/Spinner", spinner)
register("ui/CheckMark", check_mark)
register("ui/Cross", cross)
register("ui/Cursor", lambda: cursor(False))
register("ui/CursorAttack", lambda: cursor(True))
register("ui/Selection", selection)
register("ui/OffscreenArrow", offscreen_arrow)
register("ui/Letterbox", letterbox)
register("ui/SaveIcon", save_icon)
register("ui/CloudIcon", cloud_icon)
register("ui/Coin", coin)
register("ui/Logo", logo)
