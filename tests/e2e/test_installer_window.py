"""The installer as a user meets it: the real exe in a real window, clicked
with the real mouse, installing from the local services."""
import os
import shutil
import time
import unittest
import zipfile

import harness as h

# Control centres in window coordinates, as the skin lays them out.
MAIN_CLOSE = (636, 18)
MAIN_MIN = (607, 18)
PRIVACY_LINK = (355, 162)
LICENCE_LINK = (485, 162)
INSTALL = (328, 224)
CUSTOMIZE = (329, 331)       # btn_show_more and btn_hide_more share the place
EDIT_DIR = (330, 382)        # with the panel open
START_NOW = (328, 315)
EXIT_YES = (194, 153)
EXIT_CANCEL = (275, 153)
EXIT_CROSS = (313, 13)
NOTICE_OK = (360, 174)
LEGAL_CROSS = (755, 15)
LEGAL_TEXT = (380, 300)

BLUE_BAND = (0x2C, 0x8F, 0xFF)
PANEL = (0xF7, 0xF9, 0xFC)

BASE_HEIGHT = 357


class InstallerWindowTest(h.InstallerTestCase):
    def start(self, extra_env=None):
        self.installer = h.Installer(extra_env)
        return self.installer.window

    def assertSize(self, window, width, height):
        self.assertEqual(h.geometry(window)[2:], (width, height))

    def test_whole_installation_then_start_now(self):
        base = "C:\\corvanta-e2e"
        product = base + "\\" + h.PRODUCT
        shutil.rmtree(h.unix_path(base), ignore_errors=True)
        os.makedirs(h.unix_path(base))
        # An earlier installation recorded this folder: page 0 proposes it.
        h.reg_add(h.PRODUCT_KEY, "InstallDir", base)
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")
        # A slow, larger archive so that the bar is seen on its way.
        big = os.path.join(h.SESSION, "e2e-product.zip")
        shutil.copy(h.PRODUCT_ARCHIVE, big)
        with zipfile.ZipFile(big, "a", zipfile.ZIP_STORED) as z:
            z.writestr("data/media.bin", os.urandom(6 << 20))
        self.kit.serve_installation("4.5.6")
        # About 1 MB/s: the download lasts some 6 s.
        self.kit.route("/products/v4.5.6.zip", file=big, mode="chunked_slow",
                       rate=str(100 * 1024))

        w = self.start()
        self.assertSize(w, 658, BASE_HEIGHT)
        h.screenshot("01-page0", w)

        h.click(w, *CUSTOMIZE)
        self.assertSize(w, 658, BASE_HEIGHT + 60)
        shot = h.screenshot("02-page0-customize", w)
        self.assertTrue(h.close_to(h.pixel(shot, 40, 365), PANEL), h.pixel(shot, 40, 365))
        h.click(w, *CUSTOMIZE)
        self.assertSize(w, 658, BASE_HEIGHT)

        h.click(w, *INSTALL)
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT + 55, 10, "the progress area")
        time.sleep(3)
        shot = h.screenshot("03-page1-installing", w)
        self.assertTrue(h.close_to(h.pixel(shot, 300, 340), BLUE_BAND), h.pixel(shot, 300, 340))
        # Part of the bar is filled (green), its end not yet.
        left, right = h.pixel(shot, 20, 358), h.pixel(shot, 500, 358)
        self.assertGreater(left[1], left[2], left)
        self.assertFalse(h.close_to(left, right, 30), (left, right))

        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT, 120, "the finish page")
        time.sleep(0.5)
        h.screenshot("04-page2-finished", w)

        values = h.reg_values(h.PRODUCT_KEY)
        self.assertEqual(values.get("InstallDir"), base)
        self.assertEqual(values.get("Version"), "4.5.6")
        self.assertEqual(h.reg_values(h.UNINSTALL_KEY).get("InstallLocation"), product)
        for folder in ("users/Public/Desktop", "ProgramData/Microsoft/Windows/Start Menu"):
            link = os.path.join(h.PREFIX, "drive_c", folder, h.PRODUCT + ".lnk")
            self.assertTrue(os.path.exists(link), link)
        end = self.kit.requests("/install_end")
        self.assertEqual(len(end), 1)
        self.assertRegex(end[0]["body"], r"^status=0&tm=\d+&system=win&error=success&lang=en$")

        started = os.path.join(h.unix_path(product), "started.txt")
        h.click(w, *START_NOW)
        self.assertEqual(self.installer.wait_exit(60), 0)
        record = h.wait_for(lambda: h.read_text(started), 30,
                            "the product to start")
        cwd, command, parent = record.splitlines()
        self.assertEqual(cwd, product)
        self.assertEqual(command, '"%s\\%s.exe"' % (product, h.PRODUCT))
        # The desktop shell started it, not the installer.
        self.assertEqual(parent, "explorer.exe")
        h.wine("taskkill", "/f", "/im", h.PRODUCT + ".exe", check=False)

    def test_missing_folder_shows_the_no_permission_notice(self):
        w = self.start()
        h.click(w, *CUSTOMIZE)
        h.click(w, *EDIT_DIR)
        h.key(w, "ctrl+a")
        h.type_text("C:\\no\\such\\folder")
        h.click(w, *INSTALL)
        notice = h.wait_for(lambda: h.find_window("PathMessageBox"), 20, "the notice")
        self.assertSize(notice, 430, 200)
        h.screenshot("05-no-permission-notice", notice)
        # Still page 0, panel open, nothing created.
        self.assertSize(w, 658, BASE_HEIGHT + 60)
        self.assertFalse(os.path.exists(h.unix_path("C:\\no")))
        h.click(notice, *NOTICE_OK)
        h.wait_for(lambda: not h.find_window("PathMessageBox"), 10, "the notice to hide")
        # Pressed again, the same single window comes back.
        h.click(w, *INSTALL)
        again = h.wait_for(lambda: h.find_window("PathMessageBox"), 20, "the notice again")
        self.assertEqual(again, notice)

    def test_licence_and_privacy_windows(self):
        w = self.start()
        h.click(w, *LICENCE_LINK)
        eula = h.wait_for(lambda: h.find_window("eulaTxt"), 20, "the licence")
        self.assertSize(eula, 770, 555)
        top = h.screenshot("06-licence", eula)

        # Escape closes nothing.
        h.key(eula, "Escape")
        self.assertEqual(h.find_window("eulaTxt"), eula)

        # Scrolled to the end: the text moved, and further scrolling moves nothing.
        h.wheel(eula, *LEGAL_TEXT, notches=400)
        time.sleep(0.5)
        end = h.screenshot("07-licence-end", eula)
        h.wheel(eula, *LEGAL_TEXT, notches=20)
        time.sleep(0.5)
        end2 = h.screenshot("07-licence-end-again", eula)
        text_area = "740x480+10+45"
        self.assertTrue(h.region_differs(top, end, text_area))
        self.assertFalse(h.region_differs(end, end2, text_area))

        # The privacy window opens beside it. The licence has no drag area, so
        # the test moves it aside for the link, and the privacy window off its cross.
        h.move(eula, 255, 520)
        h.click(w, *PRIVACY_LINK)
        privacy = h.wait_for(lambda: h.find_window("privacypolicyTxt"), 20, "the privacy policy")
        self.assertSize(privacy, 750, 555)
        h.screenshot("08-privacy-policy", privacy)
        self.assertEqual(h.find_window("eulaTxt"), eula)
        h.move(privacy, 0, 0)

        # Closed with its cross, and Alt+F4 on the other: both hide, and both
        # links work again afterwards.
        h.click(eula, *LEGAL_CROSS)
        h.wait_for(lambda: not h.find_window("eulaTxt"), 10, "the licence to hide")
        h.key(privacy, "alt+F4")
        h.wait_for(lambda: not h.find_window("privacypolicyTxt"), 10, "the privacy to hide")
        h.click(w, *LICENCE_LINK)
        self.assertEqual(h.wait_for(lambda: h.find_window("eulaTxt"), 20, "the licence again"),
                         eula)
        h.click(w, *PRIVACY_LINK)
        self.assertEqual(h.wait_for(lambda: h.find_window("privacypolicyTxt"), 20,
                                    "the privacy policy again"), privacy)

    def test_exit_confirmation(self):
        w = self.start()
        h.key(w, "Escape")  # closes nothing
        time.sleep(0.5)
        self.assertEqual(h.find_window("CorvantaTransferSetup"), w)
        h.click(w, *MAIN_CLOSE)
        box = h.wait_for(lambda: h.find_window("SmartMessageBox"), 20, "the confirmation")
        self.assertSize(box, 330, 180)
        h.key(box, "Escape")
        time.sleep(0.5)
        self.assertEqual(h.find_window("SmartMessageBox"), box)
        time.sleep(0.5)
        shot = h.screenshot("09-exit-confirmation", box)
        self.assertTrue(h.close_to(h.pixel(shot, 100, 15), BLUE_BAND), h.pixel(shot, 100, 15))
        h.click(box, *EXIT_CANCEL)
        h.wait_for(lambda: not h.find_window("SmartMessageBox"), 10, "the confirmation to hide")
        self.assertIsNone(self.installer.proc.poll())

        # The close button works again; "yes" ends the installer with code 0.
        h.click(w, *MAIN_CLOSE)
        h.wait_for(lambda: h.find_window("SmartMessageBox"), 20, "the confirmation again")
        h.click(box, *EXIT_YES)
        self.assertEqual(self.installer.wait_exit(30), 0)

    def test_failed_download_opens_the_download_guide(self):
        base = "C:\\corvanta-e2e-fail"
        os.makedirs(h.unix_path(base), exist_ok=True)
        h.reg_add(h.PRODUCT_KEY, "InstallDir", base)
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")
        self.kit.serve_failing_downloads()
        with h.recording_browser() as log:
            w = self.start()
            h.click(w, *INSTALL)
            record = h.wait_for(lambda: h.read_text(log), 60,
                                "the browser to start")
            time.sleep(0.5)
            h.screenshot("10-download-error", w)
            guide = "https://127.0.0.1:%d/download-guide.html" % self.kit.ports["https"]
            self.assertEqual(record.strip(),
                             '"%s" --new-window "%s"' % (h.BROWSER_EXE, guide))
            # The desktop shell started it, not the installer.
            starts = h.read_text(h.unix_path(h.BROWSER_STARTS)) or ""
            self.assertTrue(starts.startswith("parent=explorer.exe "), starts)
            # Still on page 1, taller, the installer running.
            self.assertSize(w, 658, BASE_HEIGHT + 55)
            self.assertIsNone(self.installer.proc.poll())


if __name__ == "__main__":
    unittest.main()
