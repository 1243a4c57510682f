"""The installer started from a command line: silent installation, its log
and exit codes, the usage, and a second start while one is running."""
import glob
import os
import shutil
import subprocess
import time
import unittest

import harness as h

BASE = "C:\\corvanta silent\\base folder"
LOG = "C:\\corvanta silent\\setup.log"


def run_setup(*args, timeout=180, env=None):
    return subprocess.run([h.WINE, h.SETUP_EXE] + list(args), env=env or h.ENV, timeout=timeout,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


class CommandLineTest(h.InstallerTestCase):
    def setUp(self):
        super().setUp()
        shutil.rmtree(h.unix_path("C:\\corvanta silent"), ignore_errors=True)
        os.makedirs(h.unix_path(BASE))

    def product(self, name=""):
        return os.path.join(h.unix_path(BASE + "\\" + h.PRODUCT), name)

    def log_text(self):
        return h.read_text(h.unix_path(LOG)) or ""

    def test_silent_installation_into_a_folder_with_spaces(self):
        self.kit.serve_installation("4.5.6")
        self.assertEqual(run_setup("/S", "/LOG=%s" % LOG, "/D=%s" % BASE), 0)

        self.assertTrue(os.path.exists(self.product(h.PRODUCT + ".exe")))
        self.assertTrue(os.path.exists(self.product("readme.txt")))
        self.assertEqual(h.reg_values(h.PRODUCT_KEY), {"InstallDir": BASE, "Version": "4.5.6",
                                                       "AllUser": "1"})
        for folder in ("users/Public/Desktop", "ProgramData/Microsoft/Windows/Start Menu"):
            link = os.path.join(h.PREFIX, "drive_c", folder, h.PRODUCT + ".lnk")
            self.assertTrue(os.path.exists(link), link)
        # The product is not started by a silent installation.
        self.assertFalse(os.path.exists(self.product("started.txt")))
        log = self.log_text()
        for line in (r"folder probe  accepted  C:\\corvanta silent\\base folder",
                     r"version query  accepted  archive https://127\.0\.0\.1:\d+/products/v4\.5\.6"
                     r"\.zip, version 4\.5\.6",
                     r"download  completed  https://\S+/products/v4\.5\.6\.zip, HTTP 200, \d+ bytes",
                     r"shortcut  made  .*\.lnk",
                     r"registration  written  HKLM\\Software\\Corvanta Chatrion Transfer",
                     r"end report  accepted  status 0, success",
                     r"installer  exit  code 0"):
            self.assertRegex(log, line)

    def test_silent_repair_by_ranges_and_the_whole_archive_with_full(self):
        self.kit.serve_installation("4.5.6")
        self.assertEqual(run_setup("/S", "/LOG=%s" % LOG, "/D=%s" % BASE), 0)
        installed = sorted(os.listdir(self.product()))
        # The same version again, from a server that takes ranges: only the
        # directory comes, every file is reused.
        self.kit.route("/products/v4.5.6.zip", file=h.PRODUCT_ARCHIVE, mode="entity", etag="e1")
        self.assertEqual(run_setup("/S", "/LOG=%s" % LOG, "/D=%s" % BASE), 0)
        log = self.log_text()
        self.assertRegex(log, r"update  range  bytes=-65557: HTTP 206, \d+ bytes, exact")
        self.assertRegex(log, r"update  done  \d+ entries reused, 0 fetched; \d+ bytes in 1 requests")
        self.assertNotRegex(log, r"download  completed")
        self.assertEqual(sorted(os.listdir(self.product())), installed)
        # /FULL: the whole archive, as without an earlier installation.
        self.assertEqual(run_setup("/S", "/FULL", "/LOG=%s" % LOG, "/D=%s" % BASE), 0)
        log = self.log_text()
        self.assertNotRegex(log, r"update  ")
        self.assertRegex(log, r"download  completed  https://\S+/products/v4\.5\.6\.zip, HTTP 200")
        self.assertEqual(sorted(os.listdir(self.product())), installed)

    def test_silent_installation_with_a_failing_download(self):
        earlier = self.product()
        os.makedirs(earlier)
        with open(os.path.join(earlier, h.PRODUCT + ".exe"), "wb") as f:
            f.write(b"old program")
        self.kit.serve_installation("4.5.6")
        for path in ("/products/v4.5.6.zip", "/products/corvanta-chatrion-transfer.zip"):
            self.kit.route(path, mode="close_mid", size="100000")

        self.assertEqual(run_setup("/s", "-LOG=%s" % LOG, "/D=%s" % BASE), 3)

        with open(os.path.join(earlier, h.PRODUCT + ".exe"), "rb") as f:
            self.assertEqual(f.read(), b"old program")
        self.assertEqual(sorted(os.listdir(earlier)), [".lifile", h.PRODUCT + ".exe"])
        self.assertEqual(h.reg_values(h.PRODUCT_KEY), {})
        log = self.log_text()
        self.assertRegex(log, r"download  failed  \S+/products/corvanta-chatrion-transfer\.zip, "
                              r"HTTP 200, \d+ bytes in [\d.]+ s: \w")
        self.assertRegex(log, r"end report  accepted  status 1, .+ \[file no exist\]")

    def test_folder_without_permission_and_bad_switches(self):
        self.assertEqual(run_setup("/S", "/LOG=%s" % LOG, "/D=C:\\no such folder"), 5)
        self.assertRegex(self.log_text(), r"folder probe  refused  C:\\no such folder")
        self.assertEqual(run_setup("/S", "/bogus"), 2)
        self.assertEqual(self.kit.requests("/install_start"), [])

    def test_no_display_driver_ends_the_run_with_code_1(self):
        # Wine loads no display driver for a display that no X server serves:
        # the main window cannot be made, and the run ends with its code.
        no_display = ":1999"
        self.assertFalse(os.path.exists("/tmp/.X11-unix/X" + no_display[1:]))
        self.addCleanup(h.end_wine_processes_on_display, no_display)
        self.assertEqual(run_setup("/LOG=%s" % LOG, env=dict(h.ENV, DISPLAY=no_display)), 1)
        self.assertIn("installer  exit  code 1", self.log_text())

    def test_unknown_switch_shows_the_usage(self):
        proc = subprocess.Popen([h.WINE, h.SETUP_EXE, "/bogus"], env=h.ENV,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            box = h.wait_for(lambda: h.find_window(h.PRODUCT), 60, "the usage")
            self.assertIsNone(h.find_window("CorvantaTransferSetup"))
            h.key(box, "Return")
            self.assertEqual(proc.wait(30), 2)
        finally:
            if proc.poll() is None:
                proc.kill()

    def test_default_log_lands_in_the_temporary_folder(self):
        temp = h.unix_path(h.wine("cmd", "/c", "echo", "%TEMP%").stdout.strip())
        for old in glob.glob(os.path.join(temp, "CorvantaTransferSetup_*.log")):
            os.remove(old)
        self.assertEqual(run_setup("/S", "/D=C:\\no such folder"), 5)
        logs = glob.glob(os.path.join(temp, "CorvantaTransferSetup_*.log"))
        self.assertEqual(len(logs), 1, logs)
        self.assertRegex(os.path.basename(logs[0]), r"^CorvantaTransferSetup_\d{8}_\d{6}\.log$")
        self.assertIn("installer  exit  code 5", h.read_text(logs[0]))

    def test_silent_installation_through_the_users_proxy(self):
        proxy = "127.0.0.1:%d" % self.kit.ports["proxy"]
        version_service = "127.0.0.1:%d" % self.kit.ports["http"]
        # Internet Options' record: version 0x46, a counter, "use a proxy", the
        # proxy, the bypass list, no PAC address.
        blob = b"".join([(0x46).to_bytes(4, "little"), (1).to_bytes(4, "little"),
                         (3).to_bytes(4, "little")])
        for text in (proxy, "<local>;" + version_service, ""):
            blob += len(text).to_bytes(4, "little") + text.encode()
        blob += bytes(32)
        key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"
        h.reg_add(key + "\\Connections", "DefaultConnectionSettings", blob.hex(), view32=False,
                  kind="REG_BINARY")
        try:
            self.kit.serve_installation("4.5.6")
            self.assertEqual(run_setup("/S", "/LOG=%s" % LOG, "/D=%s" % BASE), 0)
        finally:
            h.wine("reg", "delete", key + "\\Connections", "/v", "DefaultConnectionSettings",
                   "/f", check=False)
        tunnels = self.kit.requests("127.0.0.1:%d" % self.kit.ports["https"])
        # The start report, the download and the end report went through it.
        self.assertGreaterEqual(len(tunnels), 3)
        self.assertTrue(all(t["listener"] == "proxy" for t in tunnels))
        self.assertEqual(self.kit.requests("http://%s/getversion" % version_service), [])
        self.assertEqual(len(self.kit.requests("/getversion")), 1)
        self.assertTrue(os.path.exists(self.product(h.PRODUCT + ".exe")))

    def test_second_start_brings_the_first_to_the_front(self):
        self.installer = h.Installer()
        first = self.installer.window
        started = time.time()
        self.assertEqual(run_setup(timeout=60), 0)
        self.assertEqual(run_setup("/S", "/LOG=%s" % LOG, timeout=60), 7)
        self.assertLess(time.time() - started, 30)
        # The second start leaves a log of its own.
        self.assertRegex(self.log_text(), r"installer  already running  exit code 7")
        self.assertEqual(h.find_window("CorvantaTransferSetup"), first)
        self.assertIsNone(self.installer.proc.poll())
        self.assertEqual(self.kit.requests("/install_start"), [])


if __name__ == "__main__":
    unittest.main()
