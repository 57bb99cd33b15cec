"""Pointer cursors of the control options: right- and left-handed sets (normal, over a button,
holding something), 64 pixels, and the plain pointer at 32 and 64 pixels for the graphics page.

The right-handed arrow's tip stands 16 % across the top edge, the left-handed one's 84 %: those
are the hotspots the game gives the cursors."""

from palette import UI_CYAN as CYAN
from registry import register
from svg import Svg

EDGE_DARK = "#050b14"
WHITE = "#ffffff"
# The classic arrow drawn on a 64-pixel canvas, its tip at (10, 0.8).
ARROW = [(10, 0.8), (10, 47), (21.5, 36.5), (29.5, 56), (37, 52.6), (29, 33.6), (45, 33.6)]


def arrow_cursor(size, left, kind):
    s = Svg(size, size, centre=False)
    k = size / 64.0

    def place(p):
        x, y = p
        return ((64 - x) * k if left else x * k, y * k)

    fill = {"normal": WHITE, "button": "#d8feff", "grab": WHITE}[kind]
    s.poly([place(p) for p in ARROW], fill=fill, stroke=EDGE_DARK, stroke_width=3.2 * k, stroke_linejoin="round")
    s.line(*place((14, 8)), *place((14, 38)), stroke=CYAN, stroke_width=2.8 * k, stroke_linecap="round")
    if kind == "button":
        cx, cy = place((46, 50))
        s.circle(cx, cy, 9 * k, fill="none", stroke=EDGE_DARK, stroke_width=5 * k)
        s.circle(cx, cy, 9 * k, fill="none", stroke=CYAN, stroke_width=3 * k)
    if kind == "grab":
        x, y = place((40 if not left else 56, 42))
        s.rect(x, y, 16 * k, 16 * k, rx=3 * k, fill=CYAN, stroke=EDGE_DARK, stroke_width=2.4 * k)
    return s


for hand, left in (("", False), ("Left", True)):
    for kind, label in (("normal", "Main"), ("button", "OnButton"), ("grab", "Grab")):
        register(f"ui/cursors/Cursor{label}{hand}", lambda left=left, kind=kind: arrow_cursor(64, left, kind))
register("ui/cursors/Cursor32", lambda: arrow_cursor(32, False, "normal"))
register("ui/cursors/Cursor64", lambda: arrow_cursor(64, False, "normal"))
