"""The installer as a blind user meets it: a screen reader's client in a
process of its own reads each page's tree, follows the focus by its events,
presses controls by their default action, and hears a whole installation
(value, name, show, hide and alert events), a failed one included."""
import os
import shutil
import time
import unittest

import harness as h
import screen_reader as sr

BASE_HEIGHT = 357
INSTALL = (328, 224)
# Tab order from INSTALL round to it again, and on the finish page from Start Now.
PAGE0_TAB_ORDER = ["Customize Installation", "Minimize", "Close", "Privacy Policy",
                   "License Agreement", "INSTALL"]
PAGE2_TAB_ORDER = ["Minimize", "Close", "Start Now"]
# A bar's value is told at most four times a second; allow for the timer.
MIN_VALUE_GAP_MS = 150


@unittest.skipUnless(sr.CLIENT, "CORVANTA_SCREEN_READER_EXE names the client")
class ScreenReaderTest(h.InstallerTestCase):
    def setUp(self):
        super().setUp()
        self.watcher = None

    def tearDown(self):
        if self.watcher:
            self.watcher.stop()
        super().tearDown()

    def record_base_folder(self, base):
        shutil.rmtree(h.unix_path(base), ignore_errors=True)
        os.makedirs(h.unix_path(base))
        h.reg_add(h.PRODUCT_KEY, "InstallDir", base)
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")

    def start(self, extra_env=None):
        self.installer = h.Installer(extra_env)
        self.watcher = sr.Watcher()
        h.focus(self.installer.window)
        return self.installer.window

    def assertTreeReadable(self, window, children):
        """Every control that takes the focus or a click has a name; every
        shown child lies inside the window on the screen."""
        wx, wy, ww, wh = h.geometry(window)
        for c in children:
            if c["state"] & sr.STATE_FOCUSABLE or c["role"] in (sr.ROLE_PUSHBUTTON, sr.ROLE_LINK):
                self.assertTrue(c["name"], "unnamed %s" % c)
            self.assertFalse(c["state"] & sr.STATE_INVISIBLE, c)
            x, y, w, hgt = c["place"]
            self.assertTrue(wx <= x and wy <= y and x + w <= wx + ww and y + hgt <= wy + wh,
                            "%s lies outside the window %s" % (c, (wx, wy, ww, wh)))
            if c["role"] == sr.ROLE_PUSHBUTTON:
                self.assertEqual(c["action"], "Press", c)
            if c["role"] == sr.ROLE_LINK:
                self.assertEqual(c["action"], "Jump", c)

    def assertAt(self, window, child, point):
        wx, wy, _, _ = h.geometry(window)
        x, y, w, hgt = child["place"]
        self.assertTrue(x <= wx + point[0] < x + w and y <= wy + point[1] < y + hgt,
                        "%s is not at %s of the window" % (child, point))

    def assertFocusFollows(self, window, order):
        """Tab moves the focus along `order`; each focus event names the
        control that the tree marks focused, and it is that control."""
        for name in order:
            self.watcher.new_events(0)
            h.key(window, "Tab")
            focus = [e for e in self.watcher.new_events() if e["event"] == "focus"]
            self.assertTrue(focus, "no focus event for %s" % name)
            self.assertEqual(focus[-1]["name"], name)
            self.assertEqual(focus[-1]["id"], focus[-1]["tree_focus"])
            self.assertTrue(focus[-1]["state"] & sr.STATE_FOCUSED, focus[-1])
            top, children = sr.tree()
            self.assertEqual(sr.named(children, name, focus[-1]["role"])["id"], top["focus"])

    def test_whole_installation_heard_from_start_to_finish(self):
        base = "C:\\corvanta-e2e-reader"
        self.record_base_folder(base)
        self.kit.serve_installation("4.5.6")
        w = self.start()

        # Page 0: the title buttons and the links are named, INSTALL holds the focus.
        top, children = sr.tree()
        self.assertTreeReadable(w, children)
        self.assertEqual(top["name"], "CorvantaTransferSetup")
        for name, role in (("Minimize", sr.ROLE_PUSHBUTTON), ("Close", sr.ROLE_PUSHBUTTON),
                           ("Privacy Policy", sr.ROLE_LINK), ("License Agreement", sr.ROLE_LINK),
                           ("INSTALL", sr.ROLE_PUSHBUTTON),
                           ("Customize Installation", sr.ROLE_PUSHBUTTON),
                           ("We Transfer Your Memories Safely", sr.ROLE_STATICTEXT),
                           ("Setup", sr.ROLE_PROPERTYPAGE)):
            sr.named(children, name, role)
        install = sr.named(children, "INSTALL")
        self.assertAt(w, install, INSTALL)
        self.assertEqual(top["focus"], install["id"])
        self.assertFocusFollows(w, PAGE0_TAB_ORDER)

        # A link that opens a window is unavailable until the window goes: heard.
        for action, title, unavailable in ((lambda: sr.press("License Agreement"), "eulaTxt", True),
                                           (lambda: sr.press("Close", "eulaTxt"), None, False)):
            self.watcher.new_events(0)
            action()
            h.wait_for(lambda: bool(h.find_window("eulaTxt")) == unavailable, 20, "the licence")
            states = [e for e in self.watcher.new_events() if e["event"] == "state"
                      and e["name"] == "License Agreement" and e["role"] == sr.ROLE_LINK]
            self.assertTrue(states, "no state change of the link")
            self.assertEqual(bool(states[-1]["state"] & sr.STATE_UNAVAILABLE), unavailable)
        # Back in the main window, the reader is told where the focus is again.
        focus = [e for e in self.watcher.events() if e["event"] == "focus"]
        self.assertEqual((focus[-1]["name"], focus[-1]["id"]), ("INSTALL", install["id"]))

        # The path row comes: heard, and its field is named by its label.
        self.watcher.new_events(0)
        sr.press("Customize Installation")
        heard = self.watcher.new_events()
        self.assertIn(("show", "Customize Installation", sr.ROLE_GROUPING),
                      [(e["event"], e["name"], e["role"]) for e in heard])
        _, children = sr.tree()
        self.assertTreeReadable(w, children)
        field = sr.named(children, "Installation Path\uff1a", sr.ROLE_TEXT)
        self.assertEqual(field["value"], base)
        self.assertTrue(field["state"] & sr.STATE_FOCUSABLE)
        sr.named(children, "Browse\u2026", sr.ROLE_PUSHBUTTON)
        # Tab onto the field (from INSTALL over Customize): whichever focus
        # event a reader follows, the kit's or the native field's own, names it.
        self.watcher.new_events(0)
        h.key(w, "Tab")
        h.key(w, "Tab")
        focus = [e for e in self.watcher.new_events() if e["event"] == "focus"]
        self.assertEqual(focus[-1]["name"], "Installation Path\uff1a", focus)
        native = [e for e in focus if e["class"].lower() == "edit"]
        self.assertEqual([e["name"] for e in native], ["Installation Path\uff1a"] * len(native))

        # INSTALL by its default action; the whole run is heard.
        sr.press("INSTALL")
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT + 55, 20, "the progress page")
        time.sleep(1)
        top, children = sr.tree()
        self.assertTreeReadable(w, children)
        hide = sr.named(children, "HIDE", sr.ROLE_PUSHBUTTON)
        self.assertEqual(top["focus"], hide["id"])
        bar = [c for c in children if c["role"] == sr.ROLE_PROGRESSBAR]
        self.assertEqual(len(bar), 1)
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT, 180, "the finish page")
        time.sleep(1.5)
        top, children = sr.tree()
        self.assertTreeReadable(w, children)
        start_now = sr.named(children, "Start Now", sr.ROLE_PUSHBUTTON)
        self.assertEqual(top["focus"], start_now["id"])
        for name in ("Minimize", "Close", "Installation complete"):
            sr.named(children, name)
        self.assertFocusFollows(w, PAGE2_TAB_ORDER)

        events = self.watcher.stop()
        self.watcher = None
        self.assertFalse([e for e in events if e.get("unresolved")])
        said = [(e["event"], e["name"]) for e in events]
        # The page change: page 0 goes, page 1 comes, then the focus on HIDE.
        went, came = said.index(("hide", "Setup")), said.index(("show", "Installing"))
        focus_hide = said.index(("focus", "HIDE"))
        self.assertLess(went, focus_hide)
        self.assertLess(came, focus_hide)
        self.assertIn(("hide", "Minimize"), said)
        self.assertIn(("hide", "Close"), said)
        # The bar's value, a few times a second, up to where the run took it.
        values = [e for e in events if e["event"] == "value" and e["role"] == sr.ROLE_PROGRESSBAR]
        self.assertGreaterEqual(len(values), 3, said)
        percents = [int(e["value"].rstrip("%")) for e in values]
        self.assertGreaterEqual(percents[-1], 85, percents)
        gaps = [b["ms"] - a["ms"] for a, b in zip(values, values[1:])]
        self.assertGreaterEqual(min(gaps), MIN_VALUE_GAP_MS, gaps)
        # The status label's texts as they changed, up to the last. A reader
        # reads the text when it gets to an event, so an early event may
        # already say a later text; changes close together are heard once.
        status = [e["name"] for e in events if e["event"] == "name" and e["role"] == sr.ROLE_STATICTEXT]
        self.assertGreaterEqual(len(set(status)), 3, status)
        self.assertEqual(status[-1], "98%")
        # The finish page, its title buttons back, the focus on Start Now.
        finish = said.index(("show", "Installation complete"))
        self.assertLess(finish, said.index(("focus", "Start Now")))
        self.assertGreater(said.index(("show", "Minimize")), finish)
        self.assertFalse([e for e in events if e["event"] == "alert"])

    def test_failed_download_is_announced(self):
        base = "C:\\corvanta-e2e-reader-fail"
        self.record_base_folder(base)
        self.kit.serve_failing_downloads()
        with h.recording_browser() as log:
            w = self.start()
            sr.press("INSTALL")
            h.wait_for(lambda: h.read_text(log), 90, "the download guide")
            time.sleep(1)
            events = self.watcher.stop()
            self.watcher = None
        alerts = [e for e in events if e["event"] == "alert"]
        self.assertEqual([(e["name"], e["role"]) for e in alerts],
                         [("download error", sr.ROLE_STATICTEXT)])
        names = [e["name"] for e in events if e["event"] == "name"]
        self.assertIn("download error", names)
        # The tree says it too, on the page that stays.
        _, children = sr.tree()
        sr.named(children, "download error", sr.ROLE_STATICTEXT)
        self.assertEqual(h.geometry(w)[3], BASE_HEIGHT + 55)


if __name__ == "__main__":
    unittest.main()
