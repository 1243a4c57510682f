"""Libraries planted beside the installer are not loaded: a copy of the
installer in a downloads folder of its own, with a recording library under
the name of every library the exe imports, of those it loads on first use,
and of those system code commonly loads by name later. A silent and a
windowed installation from there load none of them, while a careless
program started from the same folder loads them (the plants work).

Environment (tests/planting/CMakeLists.txt): as the end-to-end tests, and
  CORVANTA_PLANT_DLL         the recording library
  CORVANTA_CARELESS_EXE      the careless program
  CORVANTA_DELAY_LOADED      the libraries the exe loads on first use
  CORVANTA_PLANTING_EXE      the installer to try (default: the test build's)
"""
import os
import re
import shutil
import subprocess
import time
import unittest

import harness as h

DOWNLOADS = "C:\\users\\Public\\Downloads\\corvanta-planting"
RECORDS = "C:\\corvanta-plant-records"
BASE = "C:\\corvanta-planting-base"
LOG = "C:\\corvanta-planting.log"
SETUP_NAME = "CorvantaTransferSetup.exe"
INSTALL = (328, 224)
START_NOW = (328, 315)
BASE_HEIGHT = 357

# Loaded by name by system code: the shell and themes, the proxy look-up and
# name resolution, cryptography and TLS, rich text, profiles.
SYSTEM_LOADED = """
    apphelp bcrypt bcryptprimitives cfgmgr32 credui crypt32 cryptbase cryptnet cryptsp
    d2d1 dbghelp dhcpcsvc dhcpcsvc6 dnsapi dpapi dsrole dwmapi dwrite edputil fwpuclnt
    gpapi iertutil iphlpapi mpr msasn1 msftedit msimg32 mswsock ncrypt netapi32 netutils
    ntmarta oleacc ondemandconnroutehelper powrprof profapi propsys rasadhlp riched20
    riched32 rsaenh rstrtmgr secur32 shfolder srvcli sspicli textinputframework
    textshaping umpdc urlmon userenv uxtheme version windowscodecs winhttp wininet winmm
    winnsi winsta wintrust wkscli wldp wtsapi32
    """.split()
# What the careless program loads by name to show that the plants work; it
# also imports rstrtmgr.dll directly.
CARELESS_LOADS = ["dwmapi.dll", "dhcpcsvc.dll", "propsys.dll"]


def imported_libraries(exe):
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True,
                         text=True, check=True).stdout
    return [m.lower() for m in re.findall(r"DLL Name: (\S+)", out)]


class PlantedLibrariesTest(h.InstallerTestCase):
    def setUp(self):
        super().setUp()
        self.exe = os.environ.get("CORVANTA_PLANTING_EXE") or h.SETUP_EXE
        for folder in (DOWNLOADS, RECORDS, BASE):
            shutil.rmtree(h.unix_path(folder), ignore_errors=True)
            os.makedirs(h.unix_path(folder))
        if os.path.exists(h.unix_path(LOG)):
            os.remove(h.unix_path(LOG))
        self.setup = h.unix_path(DOWNLOADS + "\\" + SETUP_NAME)
        shutil.copy(self.exe, self.setup)
        names = set(imported_libraries(self.exe))
        names.update(n.lower() + ".dll" for n in os.environ["CORVANTA_DELAY_LOADED"].split())
        names.update(n + ".dll" for n in SYSTEM_LOADED)
        self.planted = sorted(names)
        for name in self.planted:
            shutil.copy(os.environ["CORVANTA_PLANT_DLL"], h.unix_path(DOWNLOADS + "\\" + name))
        self.env = dict(h.ENV, CORVANTA_PLANT_RECORDS=RECORDS)

    def tearDown(self):
        super().tearDown()
        h.wine("taskkill", "/f", "/im", h.PRODUCT + ".exe", check=False)
        for folder in (DOWNLOADS, RECORDS, BASE):
            shutil.rmtree(h.unix_path(folder), ignore_errors=True)

    def loaded(self):
        """{planted name: [programs that loaded it]}"""
        seen = {}
        for record in sorted(os.listdir(h.unix_path(RECORDS))):
            name = record.rsplit(".", 2)[0].lower()
            with open(os.path.join(h.unix_path(RECORDS), record), "rb") as f:
                program = f.read().decode("utf-16-le")
            seen.setdefault(name, []).append(program)
        return seen

    def test_a_careless_program_loads_the_plants(self):
        careless = h.unix_path(DOWNLOADS + "\\careless.exe")
        shutil.copy(os.environ["CORVANTA_CARELESS_EXE"], careless)
        result = subprocess.run([h.WINE, careless] + CARELESS_LOADS, env=self.env, timeout=120,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 0)
        loaded = self.loaded()
        self.assertEqual(sorted(loaded), sorted(CARELESS_LOADS + ["rstrtmgr.dll"]))
        self.assertTrue(all(p == [DOWNLOADS + "\\careless.exe"] for p in loaded.values()), loaded)

    def test_a_silent_installation_loads_none(self):
        self.kit.serve_installation("4.5.6")
        try:
            code = subprocess.run([h.WINE, self.setup, "/S", "/LOG=" + LOG, "/D=" + BASE],
                                  env=self.env, timeout=180, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode
        except subprocess.TimeoutExpired:
            code = "timed out"
            h.wine("taskkill", "/f", "/im", SETUP_NAME, check=False)
        self.assertEqual(self.loaded(), {})
        log = h.read_text(h.unix_path(LOG)) or ""
        self.assertEqual(code, 0, log)
        self.assertRegex(log, r"library search  default directories: system folder only set; "
                              r"DLL directory: none set; image loads: system folder first ")
        self.assertRegex(log, r"end report  accepted  status 0, success")
        self.assertTrue(os.path.exists(h.unix_path(BASE + "\\" + h.PRODUCT + "\\" + h.PRODUCT
                                                   + ".exe")))

    def test_a_windowed_installation_loads_none(self):
        self.kit.serve_installation("4.5.6")
        h.reg_add(h.PRODUCT_KEY, "InstallDir", BASE)
        h.reg_add(h.PRODUCT_KEY, "Version", "1.0.0")
        self.installer = h.Installer(exe=self.setup, extra_env=self.env, args=["/LOG=" + LOG])
        w = self.installer.window
        h.click(w, *INSTALL)
        h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT + 55, 10, "the progress area")
        try:
            h.wait_for(lambda: h.geometry(w)[3] == BASE_HEIGHT, 120, "the finish page")
        except AssertionError:
            h.screenshot("planted-libraries-windowed", w)
            self.assertEqual(self.loaded(), {})
            raise
        h.click(w, *START_NOW)
        self.assertEqual(self.installer.wait_exit(60), 0)
        product = h.unix_path(BASE + "\\" + h.PRODUCT + "\\started.txt")
        h.wait_for(lambda: h.read_text(product), 30, "the product to start")
        self.assertEqual(self.loaded(), {})
        self.assertRegex(h.read_text(h.unix_path(LOG)) or "",
                         r"product  start  through the desktop shell")


if __name__ == "__main__":
    unittest.main()
