"""The 32-bit release installer itself (built with the test hosts and CA),
run by 32-bit Wine under user-mode emulation in the 64-bit prefix of the test
session: a 32-bit installer on 64-bit Windows. Its registry keys belong in
the 32-bit view (WOW6432Node), its default folder in Program Files (x86),
its links in the common Desktop and Start Menu, which are not redirected."""
import os
import shutil
import subprocess
import unittest

import harness as h

SETUP_EXE = os.environ["CORVANTA_I686_EXE"]
# binfmt_misc's handler for 32-bit x86 programs (scripts/i686-emulation.sh).
BINFMT_HANDLER = "/proc/sys/fs/binfmt_misc/qemu-i386"
# The emulated start-up of Wine's 32-bit side and of the exe takes a while.
WINDOW_TIMEOUT = 180
RUN_TIMEOUT = 300

PROGRAM_FILES_X86 = "C:\\Program Files (x86)"
PROGRAM_FILES = "C:\\Program Files"
NATIVE_VIEW_PRODUCT_KEY = "HKLM\\Software\\WOW6432Node\\" + h.PRODUCT
NATIVE_VIEW_UNINSTALL_KEY = ("HKLM\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion"
                             "\\Uninstall\\" + h.PRODUCT)
LINKS = [os.path.join(h.PREFIX, "drive_c", folder, h.PRODUCT + ".lnk")
         for folder in ("users/Public/Desktop", "ProgramData/Microsoft/Windows/Start Menu")]
LOG = "C:\\corvanta i686\\setup.log"
BASE = "C:\\corvanta i686\\base folder"

I386_MACHINE = 0x14C
PE32_MAGIC = 0x10B
LARGE_ADDRESS_AWARE = 0x20
# A display that no X server serves: Wine loads no display driver.
NO_DISPLAY = ":1999"

# Page 0 as the skin lays it out (window coordinates).
WINDOW_SIZE = (658, 357)
INSTALL_FACE = (268, 212)  # left of the button's white caption


def emulator():
    with open(BINFMT_HANDLER) as f:
        return next(line.split()[1] for line in f if line.startswith("interpreter "))


def run_setup(*args, env=None):
    return subprocess.run([h.WINE, SETUP_EXE] + list(args), env=env or h.ENV,
                          timeout=RUN_TIMEOUT, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode


def pe_header(path):
    """(machine, optional header magic, characteristics) of a PE file."""
    with open(path, "rb") as f:
        data = f.read(4096)
    pe = int.from_bytes(data[0x3C:0x40], "little")
    assert data[pe:pe + 4] == b"PE\0\0", path
    machine = int.from_bytes(data[pe + 4:pe + 6], "little")
    characteristics = int.from_bytes(data[pe + 22:pe + 24], "little")
    magic = int.from_bytes(data[pe + 24:pe + 26], "little")
    return machine, magic, characteristics


def native_view_values(key):
    """The REG_SZ values of a key as a 64-bit program sees the registry."""
    out = h.wine("reg", "query", key, "/reg:64", check=False)
    return {line.split()[0]: line.split("REG_SZ")[1].strip()
            for line in out.stdout.splitlines() if "REG_SZ" in line}


def link_names(link, path):
    """True when the .lnk file names the Windows path (ANSI or UTF-16)."""
    with open(link, "rb") as f:
        data = f.read()
    return path.encode("latin-1") in data or path.encode("utf-16-le") in data


def remove_installation(base):
    shutil.rmtree(h.unix_path(base + "\\" + h.PRODUCT), ignore_errors=True)
    shutil.rmtree(h.unix_path(base + "\\Corvanta.stage"), ignore_errors=True)
    for link in LINKS:
        if os.path.exists(link):
            os.remove(link)


class ReleaseExeTest(h.InstallerTestCase):
    def setUp(self):
        super().setUp()
        shutil.rmtree(h.unix_path("C:\\corvanta i686"), ignore_errors=True)
        os.makedirs(h.unix_path(BASE))
        remove_installation(PROGRAM_FILES_X86)
        for key in (h.PRODUCT_KEY, h.UNINSTALL_KEY):  # the 64-bit view's, if any
            h.wine("reg", "delete", key, "/f", "/reg:64", check=False)
        self.proc = None

    def tearDown(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(30)
            h.wine("taskkill", "/f", "/im", "CorvantaTransferSetup.exe", check=False)
        remove_installation(PROGRAM_FILES_X86)
        super().tearDown()

    def test_window_opens_on_the_first_page(self):
        self.proc = subprocess.Popen([h.WINE, SETUP_EXE], env=h.ENV,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = h.wait_for(lambda: h.find_window("CorvantaTransferSetup"), WINDOW_TIMEOUT,
                            "the main window")
        # The window belongs to an emulated, so 32-bit, process.
        pid = h.xdotool("getwindowpid", window).strip()
        self.assertEqual(os.path.realpath("/proc/%s/exe" % pid), os.path.realpath(emulator()))
        h.wait_for(lambda: h.geometry(window)[2:] == WINDOW_SIZE, 60, "page 0's size")
        # Painted: the INSTALL button is green on white.
        shot = h.wait_for(lambda: self.painted(window), 60, "page 0's paint")
        self.assertEqual(h.pixel(shot, 5, 200), (255, 255, 255))

    def painted(self, window):
        shot = h.screenshot("i686-page0", window)
        r, g, b = h.pixel(shot, *INSTALL_FACE)
        return shot if g > r + 60 and g > b + 20 else None

    def test_built_for_32_bit_windows_within_2_gb(self):
        # The installer keeps its data within tens of megabytes, so it stays
        # out of the upper 2 GB, where pointers would compare as negative
        # numbers in any code that keeps them in signed integers.
        machine, magic, characteristics = pe_header(SETUP_EXE)
        self.assertEqual((machine, magic), (I386_MACHINE, PE32_MAGIC))
        self.assertFalse(characteristics & LARGE_ADDRESS_AWARE, hex(characteristics))

    def test_no_display_driver_ends_the_run_with_code_1(self):
        self.assertFalse(os.path.exists("/tmp/.X11-unix/X" + NO_DISPLAY[1:]))
        self.addCleanup(h.end_wine_processes_on_display, NO_DISPLAY)
        self.assertEqual(run_setup("/LOG=%s" % LOG, env=dict(h.ENV, DISPLAY=NO_DISPLAY)), 1)
        self.assertIn("installer  exit  code 1", h.read_text(h.unix_path(LOG)) or "")

    def test_silent_installation_lands_in_the_32_bit_places(self):
        self.kit.serve_installation("4.5.6")
        self.assertEqual(run_setup("/S", "/LOG=%s" % LOG), 0)

        product = PROGRAM_FILES_X86 + "\\" + h.PRODUCT
        exe = product + "\\" + h.PRODUCT + ".exe"
        self.assertTrue(os.path.exists(h.unix_path(exe)))
        self.assertTrue(os.path.exists(h.unix_path(product + "\\readme.txt")))
        self.assertFalse(os.path.exists(h.unix_path(PROGRAM_FILES + "\\" + h.PRODUCT)))
        # The 32-bit view, which a 64-bit program finds under WOW6432Node.
        recorded = {"InstallDir": PROGRAM_FILES_X86, "Version": "4.5.6", "AllUser": "1"}
        self.assertEqual(h.reg_values(h.PRODUCT_KEY), recorded)
        self.assertEqual(native_view_values(NATIVE_VIEW_PRODUCT_KEY), recorded)
        self.assertEqual(native_view_values(h.PRODUCT_KEY), {})
        self.assertEqual(native_view_values(NATIVE_VIEW_UNINSTALL_KEY).get("InstallLocation"),
                         product)
        self.assertEqual(native_view_values(h.UNINSTALL_KEY), {})
        for link in LINKS:
            self.assertTrue(os.path.exists(link), link)
            self.assertTrue(link_names(link, exe), link)
        log = h.read_text(h.unix_path(LOG)) or ""
        for line in (r"download  completed  https://\S+/products/v4\.5\.6\.zip, HTTP 200, \d+ bytes",
                     r"registration  written  HKLM\\Software\\Corvanta Chatrion Transfer",
                     r"end report  accepted  status 0, success",
                     r"installer  exit  code 0"):
            self.assertRegex(log, line)

    def test_failing_download_keeps_the_earlier_installation(self):
        earlier = h.unix_path(BASE + "\\" + h.PRODUCT)
        os.makedirs(earlier)
        with open(os.path.join(earlier, h.PRODUCT + ".exe"), "wb") as f:
            f.write(b"old program")
        self.kit.serve_installation("4.5.6")
        for path in ("/products/v4.5.6.zip", "/products/corvanta-chatrion-transfer.zip"):
            self.kit.route(path, mode="close_mid", size="100000")

        self.assertEqual(run_setup("/S", "/LOG=%s" % LOG, "/D=%s" % BASE), 3)

        with open(os.path.join(earlier, h.PRODUCT + ".exe"), "rb") as f:
            self.assertEqual(f.read(), b"old program")
        self.assertEqual(sorted(os.listdir(earlier)), [".lifile", h.PRODUCT + ".exe"])
        self.assertEqual(h.reg_values(h.PRODUCT_KEY), {})
        self.assertRegex(h.read_text(h.unix_path(LOG)) or "",
                         r"download  failed  \S+/products/corvanta-chatrion-transfer\.zip, "
                         r"HTTP 200, \d+ bytes in [\d.]+ s: \w")


if __name__ == "__main__":
    unittest.main()
