"""Side palettes. Pure red, yellow and green stay free: they mark enemy, neutral and ally."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Palette:
    hull_light: str
    hull: str
    hull_dark: str
    edge: str
    plate: str
    plate_dark: str
    accent: str
    accent_light: str
    glass: str
    engine: str
    engine_core: str


PLAYER = Palette(
    hull_light="#f4f7fa", hull="#d5dce4", hull_dark="#8f99a6", edge="#2e3640",
    plate="#aeb8c4", plate_dark="#6f7a88",
    accent="#00f3ff", accent_light="#b8fcff", glass="#0f5f73",
    engine="#00f3ff", engine_core="#e8ffff")

FACTION1 = Palette(
    hull_light="#e3e8ef", hull="#b4bdc9", hull_dark="#6e7886", edge="#1c2433",
    plate="#3b6fe0", plate_dark="#23459a",
    accent="#6f9cff", accent_light="#c9dcff", glass="#10285e",
    engine="#5c8dff", engine_core="#e6eeff")

FACTION2 = Palette(
    hull_light="#6d727b", hull="#4a4e56", hull_dark="#2a2d32", edge="#111214",
    plate="#5d626b", plate_dark="#34373d",
    accent="#f08a24", accent_light="#ffc27a", glass="#3a2208",
    engine="#f08a24", engine_core="#fff0d6")

PIRATE = Palette(
    hull_light="#b85a3f", hull="#9a3f2a", hull_dark="#5a2417", edge="#120d0c",
    plate="#2a2422", plate_dark="#161211",
    accent="#d8cdb0", accent_light="#f1ead8", glass="#2b1a12",
    engine="#ff9a52", engine_core="#fff2de")

VORRAX = Palette(
    hull_light="#b77cf2", hull="#8e3de0", hull_dark="#45187a", edge="#1a0630",
    plate="#7030c0", plate_dark="#341060",
    accent="#ff3df0", accent_light="#ffc2fa", glass="#ff3df0",
    engine="#ff3df0", engine_core="#fff0fe")

SIDES = {"Player": PLAYER, "Faction1": FACTION1, "Faction2": FACTION2, "Pirate": PIRATE, "Vorrax": VORRAX}

# neutral turret metal that sits on every side's hull
TURRET = Palette(
    hull_light="#d9dde3", hull="#9ea5af", hull_dark="#5b626c", edge="#1b1f24",
    plate="#7c848f", plate_dark="#3e444c",
    accent="#9fe3ff", accent_light="#e6f8ff", glass="#1b1f24",
    engine="#9fe3ff", engine_core="#ffffff")

UI_NAVY = "#0b1a2e"
UI_NAVY_LIGHT = "#16304f"
UI_CYAN = "#00f3ff"
