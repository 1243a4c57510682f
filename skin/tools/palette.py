"""Colours and typefaces shared by all of the skin's artwork."""
import pathlib

BLUE = "#2C8FFF"          # the windows' title band and links
BLUE_LIGHT = "#60ABFF"
BLUE_DARK = "#1B6FD6"
GREEN_TOP = "#45DB86"
GREEN_BOTTOM = "#16A753"
GREEN_HOT_TOP = "#5CE99A"
GREEN_HOT_BOTTOM = "#22BA63"
GREEN_SHADOW = "#0E8A45"
GREEN = "#22C47A"
GREY_TOP = "#D5D9DF"
GREY_BOTTOM = "#B3B9C2"
GREY_SHADOW = "#7D8590"
INK = "#1D2B3A"           # headings
INK_SOFT = "#4A5668"      # body text on pictures
GLYPH = "#4A4F57"         # the dark title-bar glyphs

_FONTS = pathlib.Path("/usr/share/fonts/truetype/dejavu")
SANS = _FONTS / "DejaVuSans.ttf"
SANS_BOLD = _FONTS / "DejaVuSans-Bold.ttf"
CONDENSED = _FONTS / "DejaVuSansCondensed.ttf"
CONDENSED_BOLD = _FONTS / "DejaVuSansCondensed-Bold.ttf"
ALL_FONTS = [SANS, SANS_BOLD, CONDENSED, CONDENSED_BOLD]
