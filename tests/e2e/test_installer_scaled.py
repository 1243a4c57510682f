"""The installer on a display at 150 % and 200 % (the prefix's LogPixels):
the window and its pictures and texts at the display's scale, drawn from the
art made for it, and the mouse and keyboard reaching the scaled controls."""
import os
import shutil
import subprocess
import unittest

import harness as h
from harness import LAYOUT_DPI, scaled, scaled_point

SCALES = (144, 192)

# The layout's window and controls, in 96-DPI pixels.
WIDTH, HEIGHT = 658, 357
MORE_PANEL = 60
PROGRESS_AREA = 55
LICENCE_SIZE = (770, 555)
INSTALL_RECT = (252, 200, 406, 266)   # btn_install
CUSTOMIZE = (329, 331)
LICENCE_LINK = (485, 162)
LEGAL_CROSS = (755, 15)
START_NOW = (328, 315)
TITLE_RECT = (100, 95, 558, 140)      # label_titil's text
LOGO_TILE = (17, 13, 20, 20)          # inside the logo's tile: its two white arrows
FOCUS_OUTSET = 2

TITLE_INK = (0x33, 0x33, 0x33)
WHITE = (0xFF, 0xFF, 0xFF)


def pixels(path, crop):
    """The crop (x, y, w, h) of a screenshot as rows of (r, g, b)."""
    x, y, w, hgt = crop
    raw = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, hgt, x, y), "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [[tuple(raw[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(hgt)]


def rows_with(path, rect, colour, tolerance=40):
    left, top, right, bottom = rect
    return sum(any(h.close_to(p, colour, tolerance) for p in row)
               for row in pixels(path, (left, top, right - left, bottom - top)))


# The tile is blue to green (red below 70), its arrows white: a pixel whose
# red lies between is on an arrow's blurred edge.
TILE_RED, ARROW_RED = 70, 245
# Sharp edges grow with the scale only: the double art gives about twice
# the plain count at 150 % and at 200 %, the 1x art stretched about 3.4 and
# 6.3 times.
SOFTNESS_MARGIN = 1.75


def edge_pixels(path, crop):
    """How many pixels of the crop lie between the tile's colour and its
    arrows' white: the length times the softness of the arrows' edges."""
    return sum(TILE_RED < p[0] < ARROW_RED for row in pixels(path, crop) for p in row)


def marked(path, left, right, y):
    """Pixels of a row that are not the white page: where a focus mark is."""
    return sum(not h.close_to(p, WHITE, 8) for p in pixels(path, (left, y, right - left, 1))[0])


class ScaledInstallerTest(h.InstallerTestCase):
    def tearDown(self):
        super().tearDown()
        h.set_display_dpi(None)

    def stop(self):
        """Ends the installer, and waits until its window is gone: a start
        that still found it would only bring it to the front."""
        self.installer.kill()
        self.installer = None
        h.wait_for(lambda: not h.find_window("CorvantaTransferSetup", visible=False), 20,
                   "the installer to end")

    def page0(self, dpi):
        """Starts the installer at `dpi`; its window and a screenshot of page 0."""
        if self.installer:  # left by a failed subtest
            self.stop()
        h.set_display_dpi(dpi)
        self.installer = h.Installer()
        w = self.installer.window
        return w, h.screenshot("scaled-%d-page0" % dpi, w)

    def measure_plain(self):
        w, shot = self.page0(LAYOUT_DPI)
        self.assertEqual(h.geometry(w)[2:], (WIDTH, HEIGHT))
        title = rows_with(shot, TITLE_RECT, TITLE_INK)
        edge = edge_pixels(shot, LOGO_TILE)
        self.stop()
        return title, edge

    def assertSizeNear(self, window, width, height):
        actual = h.geometry(window)[2:]
        self.assertLessEqual(abs(actual[0] - width), 1, actual)
        self.assertLessEqual(abs(actual[1] - height), 1, actual)

    def test_window_texts_and_pictures_at_the_display_scale(self):
        plain_title, plain_edge = self.measure_plain()
        self.assertGreater(plain_title, 10)
        self.assertGreater(plain_edge, 10)
        for dpi in SCALES:
            with self.subTest(dpi=dpi):
                w, shot = self.page0(dpi)
                self.assertSizeNear(w, scaled(WIDTH, dpi), scaled(HEIGHT, dpi))
                title = rows_with(shot, [scaled(v, dpi) for v in TITLE_RECT], TITLE_INK)
                self.assertLessEqual(abs(title - scaled(plain_title, dpi)), 2, (title, plain_title))
                # The double art: edges as sharp as the plain art's at 96 DPI,
                # only longer by the scale.
                edge = edge_pixels(shot, [scaled(v, dpi) for v in LOGO_TILE])
                self.assertLessEqual(edge, plain_edge * dpi / LAYOUT_DPI * SOFTNESS_MARGIN,
                                     (edge, plain_edge))

                # The focus mark, once a key was pressed, 2 scaled pixels above
                # INSTALL (the flow may place the button a pixel off the scaled
                # layout; at 200 % the unscaled 2 pixels are out of that reach).
                h.key(w, "shift")
                focused = h.screenshot("scaled-%d-focus" % dpi, w)
                left, top, right, _ = (scaled(v, dpi) for v in INSTALL_RECT)
                outset = scaled(FOCUS_OUTSET, dpi)
                rows = [y for y in range(top - 3 * outset, top + 1)
                        if marked(focused, left, right, y) > 20]
                self.assertTrue(rows, "no focus mark above INSTALL")
                self.assertLessEqual(abs(top - rows[0] - outset), 1, (top, rows))
                self.stop()

    def test_clicks_reach_the_scaled_controls_through_a_whole_installation(self):
        dpi = SCALES[-1]
        base = "C:\\corvanta-e2e-scaled"
        product = base + "\\" + h.PRODUCT
        shutil.rmtree(h.unix_path(base), ignore_errors=True)
        os.makedirs(h.unix_path(base))
        h.reg_add(h.PRODUCT_KEY, "InstallDir", base)  # page 0 proposes the recorded folder
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")
        self.kit.serve_installation("4.5.6")
        w, _ = self.page0(dpi)
        width, height = scaled(WIDTH, dpi), scaled(HEIGHT, dpi)

        h.click(w, *scaled_point(CUSTOMIZE, dpi))
        h.wait_for(lambda: abs(h.geometry(w)[3] - height - scaled(MORE_PANEL, dpi)) <= 1, 10,
                   "the path row")
        h.screenshot("scaled-%d-customize" % dpi, w)
        h.click(w, *scaled_point(CUSTOMIZE, dpi))
        h.wait_for(lambda: abs(h.geometry(w)[3] - height) <= 1, 10, "the path row to close")

        h.click(w, *scaled_point(LICENCE_LINK, dpi))
        eula = h.wait_for(lambda: h.find_window("eulaTxt"), 20, "the licence")
        self.assertSizeNear(eula, *(scaled(v, dpi) for v in LICENCE_SIZE))
        h.screenshot("scaled-%d-licence" % dpi, eula)
        h.click(eula, *scaled_point(LEGAL_CROSS, dpi))
        h.wait_for(lambda: not h.find_window("eulaTxt"), 10, "the licence to hide")

        h.click(w, *scaled_point((sum(INSTALL_RECT[0::2]) // 2, sum(INSTALL_RECT[1::2]) // 2), dpi))
        h.wait_for(lambda: abs(h.geometry(w)[3] - height - scaled(PROGRESS_AREA, dpi)) <= 1, 10,
                   "the progress area")
        h.wait_for(lambda: abs(h.geometry(w)[3] - height) <= 1, 120, "the finish page")
        h.screenshot("scaled-%d-finished" % dpi, w)
        self.assertEqual(h.geometry(w)[2], width)

        started = os.path.join(h.unix_path(product), "started.txt")
        h.click(w, *scaled_point(START_NOW, dpi))
        self.assertEqual(self.installer.wait_exit(60), 0)
        h.wait_for(lambda: h.read_text(started), 30, "the product to start")
        h.wine("taskkill", "/f", "/im", h.PRODUCT + ".exe", check=False)


if __name__ == "__main__":
    unittest.main()
