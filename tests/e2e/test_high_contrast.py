"""The installer under a high-contrast theme: the session's system colours
set to a black high-contrast scheme, the kit's high-contrast drawing forced
(Wine reports no high-contrast theme: SPI_GETHIGHCONTRAST answers "off"),
and each window's screenshot checked where the screen reader's tree says
its controls are: every text at least 7:1 against its ground, every
control's edge visible against the page."""
import collections
import os
import shutil
import subprocess
import time
import unittest

import harness as h
import screen_reader as sr

BASE_HEIGHT = 357
# The session's colours: Wine reads them from its key of system parameters
# set while it runs, before the user's saved "Control Panel\\Colors".
COLORS_KEY = "HKCU\\Software\\Wine\\Temporary System Parameters\\Control Panel\\Colors"
# A black high-contrast scheme, as the registry writes colours.
SCHEME = {"Window": "0 0 0", "WindowText": "255 255 255", "HotTrackingColor": "255 255 0",
          "Hilight": "26 235 255", "HilightText": "0 0 0", "ButtonFace": "0 0 0",
          "ButtonText": "255 255 255", "GrayText": "63 242 63"}
# Bytes a second of the download: the progress page shows for some seconds.
SLOW_RATE = 16 * 1024
TEXT_CONTRAST = 7.0
EDGE_CONTRAST = 3.0
PAGE_RING = -4
# The logo at 15,11 in the title band, 181 x 24.
LOGO = (15, 11, 181, 24)


def luminance(rgb):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Picture:
    """The screen's pixels, read from a screenshot."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                              check=True).stdout
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                              text=True, check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.data = data

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def pixels(self, x, y, w, hgt):
        return [self.at(i, j) for j in range(max(0, y), min(self.height, y + hgt))
                for i in range(max(0, x), min(self.width, x + w))]


def ring(picture, x, y, w, hgt, inset):
    """Pixels of the rectangle's outline, `inset` inside its edge (negative: outside)."""
    x0, y0, x1, y1 = x + inset, y + inset, x + w - 1 - inset, y + hgt - 1 - inset
    points = [(i, y0) for i in range(x0, x1 + 1)] + [(i, y1) for i in range(x0, x1 + 1)]
    points += [(x0, j) for j in range(y0, y1 + 1)] + [(x1, j) for j in range(y0, y1 + 1)]
    return [picture.at(i, j) for i, j in points if 0 <= i < picture.width and 0 <= j < picture.height]


@unittest.skipUnless(sr.CLIENT, "CORVANTA_SCREEN_READER_EXE names the client")
class HighContrastTest(h.InstallerTestCase):
    def setUp(self):
        super().setUp()
        out = h.wine("reg", "query", COLORS_KEY, check=False).stdout
        self.saved = {}
        for line in out.splitlines():
            parts = line.split("REG_SZ")
            if len(parts) == 2:
                self.saved[parts[0].strip()] = parts[1].strip()
        for name, value in SCHEME.items():
            h.reg_add(COLORS_KEY, name, value, view32=False)

    def tearDown(self):
        super().tearDown()
        for name in SCHEME:
            if name in self.saved:
                h.reg_add(COLORS_KEY, name, self.saved[name], view32=False)
            else:
                h.wine("reg", "delete", COLORS_KEY, "/v", name, "/f", check=False)

    def check_window(self, title, shot_name, window):
        """Every named control of the window's tree: its text against its
        ground, and the edge of a button, field or bar against the page."""
        time.sleep(0.5)
        _, children = sr.tree(title)
        path = h.screenshot(shot_name)  # the whole screen: places are screen coordinates
        picture = Picture(path)
        wx, wy, ww, wh = h.geometry(window)
        checked = 0
        for c in children:
            x, y, w, hgt = c["place"]
            if w <= 0 or hgt <= 0 or not c["name"]:
                continue
            if x >= wx + ww or y >= wy + wh or x + w <= wx or y + hgt <= wy:
                continue  # scrolled out of the window
            inside = picture.pixels(x, y, w, hgt)
            ground = collections.Counter(inside).most_common(1)[0][0]
            if c["role"] in (sr.ROLE_STATICTEXT, sr.ROLE_LINK, sr.ROLE_PUSHBUTTON):
                ink = max(inside, key=lambda p: contrast(p, ground))
                self.assertGreaterEqual(contrast(ink, ground), TEXT_CONTRAST,
                                        "%s: text %s on %s" % (c["name"], ink, ground))
                checked += 1
            if c["role"] in (sr.ROLE_PUSHBUTTON, sr.ROLE_TEXT, sr.ROLE_PROGRESSBAR):
                # Outside the focus mark, which lies up to 2 pixels around the control.
                page = collections.Counter(ring(picture, x, y, w, hgt, PAGE_RING)).most_common(1)[0][0]
                edge = ring(picture, x, y, w, hgt, 0)
                seen = sum(contrast(p, page) >= EDGE_CONTRAST for p in edge)
                self.assertGreaterEqual(seen, 0.9 * len(edge),
                                        "%s: edge not seen against %s" % (c["name"], page))
        self.assertGreater(checked, 0)
        return children

    def test_every_window_in_the_system_colours(self):
        base = "C:\\corvanta-e2e-contrast"
        shutil.rmtree(h.unix_path(base), ignore_errors=True)
        os.makedirs(h.unix_path(base))
        h.reg_add(h.PRODUCT_KEY, "InstallDir", base)
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")
        self.kit.serve_installation("4.5.6")
        # Slow enough that the progress page stays while it is read.
        self.kit.route("/products/v4.5.6.zip", file=h.PRODUCT_ARCHIVE, mode="chunked_slow",
                       rate=str(SLOW_RATE))
        self.installer = h.Installer({"KIT_HIGH_CONTRAST": "1"})
        w = self.installer.window
        h.focus(w)
        h.key(w, "Tab")  # the focus mark shows once a key is pressed

        sr.press("Customize Installation")
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT + 60, 10, "the path row")
        self.check_window("CorvantaTransferSetup", "contrast-01-page0", w)
        # The logo is drawn in the text colour on the window colour.
        wx, wy, _, _ = h.geometry(w)
        logo = Picture(h.screenshot("contrast-01-logo")).pixels(wx + LOGO[0], wy + LOGO[1], *LOGO[2:])
        self.assertGreater(sum(p == (255, 255, 255) for p in logo), 100)

        sr.press("License Agreement")
        licence = h.wait_for(lambda: h.find_window("eulaTxt"), 20, "the licence")
        children = self.check_window("eulaTxt", "contrast-02-licence", licence)
        self.assertGreater(len([c for c in children if c["role"] == sr.ROLE_STATICTEXT]), 10)
        sr.press("Close", "eulaTxt")
        h.wait_for(lambda: not h.find_window("eulaTxt"), 10, "the licence to close")

        sr.press("Close")
        box = h.wait_for(lambda: h.find_window("SmartMessageBox"), 20, "the confirmation")
        self.check_window("SmartMessageBox", "contrast-03-exit-confirmation", box)
        sr.press("cancel", "SmartMessageBox")
        h.wait_for(lambda: not h.find_window("SmartMessageBox"), 10, "the confirmation to close")

        sr.press("INSTALL")
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT + 55, 20, "the progress page")
        time.sleep(1)
        children = self.check_window("CorvantaTransferSetup", "contrast-04-installing", w)
        self.assertEqual(len([c for c in children if c["role"] == sr.ROLE_PROGRESSBAR]), 1)
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT, 180, "the finish page")
        self.check_window("CorvantaTransferSetup", "contrast-05-finish", w)


if __name__ == "__main__":
    unittest.main()
