"""The installer without a mouse, under a pointer at rest, and on its way to
an extraction failure: the real exe in a real window, keys and clicks from
xdotool, the local services behind it."""
import os
import shutil
import time
import unittest

import harness as h

WIDTH, BASE_HEIGHT = 658, 357
INSTALL = (328, 224)
CUSTOMIZE = (329, 331)
# Focusable controls, in reading order: minimise and close in the title band,
# the two links, INSTALL and Customize on page 0; minimise, close and Start Now
# on the finish page.
PAGE0_TAB_STOPS = 6
PAGE2_TAB_STOPS = 3
PANEL = (0xF7, 0xF9, 0xFC)
FIELD_EDGE = (0xE1, 0xE6, 0xEE)


def pointer():
    """Where the X pointer is, in screen coordinates."""
    out = h.xdotool("getmouselocation", "--shell")
    g = dict(line.split("=") for line in out.split())
    return int(g["X"]), int(g["Y"])


class InstallerKeyboardTest(h.InstallerTestCase):
    def record_base_folder(self, base):
        h.reg_add(h.PRODUCT_KEY, "InstallDir", base)
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")

    def keys(self, window, *names):
        for name in names:
            h.key(window, name)

    def test_installation_by_keyboard_alone(self):
        base = "C:\\corvanta-e2e-keys"
        product = base + "\\" + h.PRODUCT
        shutil.rmtree(h.unix_path(base), ignore_errors=True)
        os.makedirs(h.unix_path(base))
        self.record_base_folder(base)
        self.kit.serve_installation("4.5.6")

        self.installer = h.Installer()
        w = self.installer.window
        # INSTALL holds the focus; a whole round of Tab comes back to it.
        self.keys(w, *["Tab"] * PAGE0_TAB_STOPS)
        h.screenshot("keys-01-page0-focus-on-install", w)
        h.key(w, "Return")
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT + 55, 10, "the progress area")
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT, 120, "the finish page")
        time.sleep(0.5)
        # Start Now holds the focus on the finish page; round again, then Enter.
        self.keys(w, *["Tab"] * PAGE2_TAB_STOPS)
        h.screenshot("keys-02-page2-focus-on-start-now", w)
        started = os.path.join(h.unix_path(product), "started.txt")
        h.key(w, "Return")
        self.assertEqual(self.installer.wait_exit(60), 0)
        record = h.wait_for(lambda: h.read_text(started), 30, "the product to start")
        self.assertEqual(record.splitlines()[0], product)
        self.assertEqual(h.reg_values(h.PRODUCT_KEY).get("Version"), "4.5.6")
        h.wine("taskkill", "/f", "/im", h.PRODUCT + ".exe", check=False)

    def test_exit_confirmation_starts_on_cancel(self):
        self.installer = h.Installer()
        w = self.installer.window
        self.keys(w, "shift+Tab", "shift+Tab", "shift+Tab")  # INSTALL, back over the links to close
        h.key(w, "Return")
        box = h.wait_for(lambda: h.find_window("SmartMessageBox"), 20, "the confirmation")
        time.sleep(0.5)
        h.key(box, "Return")
        h.wait_for(lambda: not h.find_window("SmartMessageBox"), 10, "the confirmation to hide")
        self.assertIsNone(self.installer.proc.poll())

    def test_click_under_a_pointer_at_rest(self):
        # The window opens centred on the screen; the pointer already rests
        # where INSTALL will be and is not moved again. (The display does not
        # reset between tests, so nothing puts the pointer back in the centre.)
        self.record_base_folder("C:\\no\\such\\folder")
        screen_w, screen_h = map(int, h.xdotool("getdisplaygeometry").split())
        left, top = (screen_w - WIDTH) // 2, (screen_h - BASE_HEIGHT) // 2
        spot = (left + INSTALL[0], top + INSTALL[1])
        h.xdotool("mousemove", "--sync", *spot)
        self.installer = h.Installer()
        w = self.installer.window
        self.assertEqual(h.geometry(w)[:2], (left, top))
        self.assertEqual(pointer(), spot)
        h.xdotool("click", "1")
        notice = h.wait_for(lambda: h.find_window("PathMessageBox"), 20, "the notice")
        self.assertTrue(notice)

    def test_install_with_the_path_row_open_then_an_archive_that_is_no_zip(self):
        base = "C:\\corvanta-e2e-unzip"
        os.makedirs(h.unix_path(base), exist_ok=True)
        self.record_base_folder(base)
        self.kit.serve_installation("4.5.6")
        self.kit.route("/products/v4.5.6.zip", b"these bytes are no ZIP archive")
        with h.recording_browser() as log:
            self.installer = h.Installer()
            w = self.installer.window
            h.click(w, *CUSTOMIZE)
            self.assertEqual(h.geometry(w)[2:], (WIDTH, BASE_HEIGHT + 60))
            time.sleep(0.3)
            shot = h.screenshot("keys-03-path-row", w)
            # The path row is y 368 to 398: the field's bottom edge is drawn,
            # and below the row there is only the panel.
            self.assertTrue(h.close_to(h.pixel(shot, 330, 397), FIELD_EDGE, 16),
                            h.pixel(shot, 330, 397))
            for x, y in ((140, 398), (330, 399), (600, 398), (330, 410)):
                self.assertTrue(h.close_to(h.pixel(shot, x, y), PANEL, 0), (x, y, h.pixel(shot, x, y)))
            self.assertEqual(h.pixel(shot, 657, 200), (0xBC, 0xBC, 0xBC))

            h.click(w, *INSTALL)
            record = h.wait_for(lambda: h.read_text(log), 60, "the download guide")
            guide = "https://127.0.0.1:%d/download-guide.html" % self.kit.ports["https"]
            self.assertIn(guide, record)
            # 417 less the panel's 60 plus the progress area's 55.
            self.assertEqual(h.geometry(w)[2:], (WIDTH, BASE_HEIGHT + 55))
            h.screenshot("keys-04-unzip-error", w)
            self.assertIsNone(self.installer.proc.poll())


if __name__ == "__main__":
    unittest.main()
