"""Leaving the installer while it installs: the window goes at once, the
installation stops at its next safe point, and the machine keeps the earlier
installation exactly as it was."""
import os
import shutil
import time
import unittest
import zipfile

import harness as h

MAIN_CLOSE = (636, 18)
INSTALL = (328, 224)
EXIT_YES = (194, 153)
BASE_HEIGHT = 357

BASE = "C:\\corvanta-e2e-exit"
LINKS = [os.path.join(h.PREFIX, "drive_c", folder, h.PRODUCT + ".lnk")
         for folder in ("users/Public/Desktop", "ProgramData/Microsoft/Windows/Start Menu")]
EARLIER = {
    h.PRODUCT + ".exe": b"old program",
    "old.dll": b"old library",
    "set.ini": b"user settings",
    "hw.db": b"user data",
}


class ExitWhileInstallingTest(h.InstallerTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Large enough that at 40 kB/s the download is still running when asked to stop.
        cls.archive = os.path.join(h.SESSION, "e2e-exit-product.zip")
        shutil.copy(h.PRODUCT_ARCHIVE, cls.archive)
        with zipfile.ZipFile(cls.archive, "a", zipfile.ZIP_STORED) as z:
            z.writestr("data/media.bin", os.urandom(4 << 20))

    def setUp(self):
        super().setUp()
        product = h.unix_path(BASE + "\\" + h.PRODUCT)
        shutil.rmtree(h.unix_path(BASE), ignore_errors=True)
        os.makedirs(product)
        for name, data in EARLIER.items():
            with open(os.path.join(product, name), "wb") as f:
                f.write(data)
        for link in LINKS:
            if os.path.exists(link):
                os.remove(link)
        h.reg_add(h.PRODUCT_KEY, "InstallDir", BASE)
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")
        self.kit.serve_installation("4.5.6")
        # About 40 kB/s: the download would last for minutes.
        self.kit.route("/products/v4.5.6.zip", file=self.archive, mode="chunked_slow",
                       rate=str(4 * 1024))

    def start_downloading(self, before_install=None):
        self.installer = h.Installer()
        w = self.installer.window
        if before_install:
            before_install(w)
        h.click(w, *INSTALL)
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT + 55, 10, "the progress page")
        h.wait_for(lambda: self.kit.requests("/products/v4.5.6.zip"), 30, "the download")
        time.sleep(1)
        return w

    def assert_stopped_and_untouched(self, asked_at):
        h.wait_for(lambda: not h.find_window("CorvantaTransferSetup"), 2, "the window to go")
        self.assertEqual(self.installer.wait_exit(5), 0)
        self.assertLess(time.time() - asked_at, 5)
        product = h.unix_path(BASE + "\\" + h.PRODUCT)
        for name, data in EARLIER.items():
            with open(os.path.join(product, name), "rb") as f:
                self.assertEqual(f.read(), data, name)
        self.assertEqual(h.reg_values(h.PRODUCT_KEY), {"InstallDir": BASE, "Version": "1.0.0"})
        self.assertEqual(h.reg_values(h.UNINSTALL_KEY), {})
        for link in LINKS:
            self.assertFalse(os.path.exists(link), link)
        end = self.kit.requests("/install_end")
        self.assertEqual(len(end), 1)
        self.assertRegex(end[0]["body"],
                         r"^status=1&tm=\d+&system=win&error=install cancelled&lang=en$")

    def test_system_close_stops_the_installation(self):
        w = self.start_downloading()
        h.key(w, "alt+F4")
        asked_at = time.time()
        self.assert_stopped_and_untouched(asked_at)

    def test_confirmed_exit_stops_the_installation(self):
        box = []

        def open_confirmation(w):
            h.click(w, *MAIN_CLOSE)
            box.append(h.wait_for(lambda: h.find_window("SmartMessageBox"), 20,
                                  "the confirmation"))
            # Out of the way of INSTALL, which it covers when centred.
            h.move(box[0], 900, 700)

        self.start_downloading(open_confirmation)
        h.click(box[0], *EXIT_YES)
        asked_at = time.time()
        self.assert_stopped_and_untouched(asked_at)
        self.assertIsNone(h.find_window("SmartMessageBox"))


if __name__ == "__main__":
    unittest.main()
