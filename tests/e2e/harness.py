"""Drives the real CorvantaTransferSetup.exe under wine64 and Xvfb with real
mouse and keyboard input (xdotool), against the local service kit on the
ports that the test build's service hosts name.

Environment (set by tests/e2e/CMakeLists.txt):
  CORVANTA_TEST_SESSION  the Wine session folder (session.env)
  CORVANTA_TEST_CERTS    certificates of the service kit
  CORVANTA_KIT_PORTS     "http https rogue wronghost" fixed ports
  CORVANTA_BINARY_DIR    the build folder
  CORVANTA_SOURCE_DIR    the source folder
"""
import contextlib
import os
import re
import shutil
import shlex
import subprocess
import sys
import time
import unittest
import urllib.parse
import urllib.request

SOURCE = os.environ["CORVANTA_SOURCE_DIR"]
BINARY = os.environ["CORVANTA_BINARY_DIR"]
SESSION = os.environ["CORVANTA_TEST_SESSION"]
SETUP_EXE = os.path.join(BINARY, "ui", "CorvantaTransferSetup.exe")
PRODUCT_ARCHIVE = os.path.join(BINARY, "product", "corvanta-chatrion-transfer.zip")
SCREENSHOTS = os.path.join(BINARY, "screenshots")
PRODUCT = "Corvanta Chatrion Transfer"
PRODUCT_KEY = "HKLM\\Software\\" + PRODUCT
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + PRODUCT


def session_env():
    env = dict(os.environ)
    with open(os.path.join(SESSION, "session.env")) as f:
        for line in f:
            m = re.match(r'export (\w+)="?(.*?)"?$', line.strip())
            if m:
                env[m.group(1)] = m.group(2)
    return env


ENV = session_env()
WINE = ENV["WINELOADER"]
PREFIX = ENV["WINEPREFIX"]


def wait_for(condition, timeout, what, interval=0.2):
    end = time.time() + timeout
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError("timed out after %ss waiting for %s" % (timeout, what))


# --- Windows paths and the prefix ----------------------------------------

def unix_path(windows_path):
    """C:\\x\\y -> the prefix's drive_c/x/y (only C: is used by the tests)."""
    assert windows_path[:3].upper() == "C:\\", windows_path
    return os.path.join(PREFIX, "drive_c", *windows_path[3:].split("\\"))


def wine(*args, check=True):
    result = subprocess.run([WINE] + list(args), env=ENV, capture_output=True, text=True,
                            timeout=120)
    if check and result.returncode != 0:
        raise AssertionError("wine %s: exit %d\nstdout: %s\nstderr: %s" % (
            " ".join(args), result.returncode, result.stdout.strip(), result.stderr.strip()))
    return result


def reg_values(key):
    """The REG_SZ values of an HKLM key in the 32-bit view; {} when it is missing."""
    out = wine("reg", "query", key, "/reg:32", check=False)
    values = {}
    for line in out.stdout.splitlines():
        m = re.match(r"\s+(\S.*?)\s+REG_SZ\s*(.*)$", line)
        if m:
            values[m.group(1)] = m.group(2).rstrip("\r")
    return values


# Wine's reg has failed a set-up write (exit 1) while no other program used
# the key; such a write gets a second try, and the first failure goes to the
# test's output so that it is seen.
REG_ADD_ATTEMPTS = 2


def reg_add(key, name, data, view32=True, kind="REG_SZ"):
    """Writes a value (name None: the key's default value); HKLM keys in the
    32-bit view unless view32 is False."""
    args = ["reg", "add", key] + (["/ve"] if name is None else ["/v", name])
    args += ["/t", kind, "/d", data, "/f"]
    if view32:
        args.append("/reg:32")
    for attempt in range(1, REG_ADD_ATTEMPTS + 1):
        try:
            wine(*args)
            return
        except AssertionError as failure:
            if attempt == REG_ADD_ATTEMPTS:
                raise
            print("reg add failed, trying again: %s" % failure, file=sys.stderr)
            time.sleep(0.5)


def reg_delete(key, view32=True):
    args = ["reg", "delete", key, "/f"]
    if view32:
        args.append("/reg:32")
    wine(*args, check=False)


# A default browser in the prefix: the recorder (CORVANTA_RECORDER_EXE) notes
# beside itself the command lines it is started with, and how (its parent).
BROWSER_FOLDER = "C:\\corvanta-browser"
BROWSER_EXE = BROWSER_FOLDER + "\\browser.exe"
BROWSER_RECORD = BROWSER_FOLDER + "\\command-lines.txt"
BROWSER_STARTS = BROWSER_FOLDER + "\\starts.txt"


@contextlib.contextmanager
def recording_browser():
    """Makes the recorder the default browser for http; yields the Unix path
    of its record. The registry is cleaned up again afterwards."""
    folder = unix_path(BROWSER_FOLDER)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.environ["CORVANTA_RECORDER_EXE"], unix_path(BROWSER_EXE))
    user_choice = ("HKCU\\Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations"
                   "\\http\\UserChoice")
    reg_add(user_choice, "Progid", "CorvantaTestBrowser", view32=False)
    reg_add("HKCR\\CorvantaTestBrowser\\shell\\open\\command", None,
            '"%s" --new-window "%%1"' % BROWSER_EXE, view32=False)
    try:
        yield unix_path(BROWSER_RECORD)
    finally:
        reg_delete(user_choice, view32=False)
        reg_delete("HKCR\\CorvantaTestBrowser", view32=False)


# --- The service kit --------------------------------------------------------

class ServiceKit:
    def __init__(self):
        ports = os.environ["CORVANTA_KIT_PORTS"].split()
        self.ports = dict(zip(["http", "https", "rogue", "wronghost"], map(int, ports)))
        ready = os.path.join(SESSION, "e2e-kit-ready")
        if os.path.exists(ready):
            os.remove(ready)
        self.proc = subprocess.Popen(
            ["python3", os.path.join(SOURCE, "tests", "services", "servicekit.py"),
             "--certs", os.environ["CORVANTA_TEST_CERTS"], "--ready-file", ready]
            + sum([["--" + k, str(v)] for k, v in self.ports.items()], []))
        wait_for(lambda: os.path.exists(ready), 20, "the service kit")
        with open(ready) as f:  # the proxy listens on a port of its own choosing
            for line in f:
                name, port = line.strip().split("=")
                self.ports.setdefault(name, int(port))

    def stop(self):
        self.proc.terminate()
        self.proc.wait(10)

    def _control(self, path, body=b""):
        url = "http://127.0.0.1:%d%s" % (self.ports["http"], path)
        req = urllib.request.Request(url, data=body, method="POST" if body or "route" in path
                                     or "reset" in path else "GET")
        with urllib.request.urlopen(req, timeout=30) as r:
            return r.read()

    def reset(self):
        self._control("/_kit/reset")

    def route(self, path, body=b"", **params):
        q = urllib.parse.urlencode(dict(path=path, **params))
        self._control("/_kit/route?" + q, body)

    def requests(self, path):
        rows = self._control("/_kit/requests?" + urllib.parse.urlencode({"path": path}))
        out = []
        for line in rows.decode().splitlines():
            listener, method, p, headers, body = line.split(" ")
            out.append(dict(listener=listener, method=method, path=p,
                            body=bytes.fromhex(body).decode("latin-1")))
        return out

    def sent(self, path):
        """Body bytes sent for path since its route was set (entity and chunked_slow)."""
        return int(self._control("/_kit/sent?" + urllib.parse.urlencode({"path": path})))

    def download_url(self, path):
        return "https://127.0.0.1:%d%s" % (self.ports["https"], path)

    def serve_installation(self, version="4.5.6"):
        """Answers as a healthy version service, download server and telemetry."""
        ok = b'{"code":0,"msg":"ok"}'
        self.route("/install_start", ok)
        self.route("/install_end", ok)
        durl = self.download_url("/products/v%s.zip" % version)
        self.route("/getversion", ('{"code":0,"durl":"%s","newver":"%s"}'
                                   % (durl, version)).encode())
        self.route("/products/v%s.zip" % version, file=PRODUCT_ARCHIVE, mode="chunked_slow",
                   rate=str(256 * 1024))

    def serve_failing_downloads(self):
        """Names a download that announces one byte and closes before it, as
        does the fallback download: the installation ends with a download error."""
        self.route("/getversion", ('{"code":0,"durl":"%s"}'
                                   % self.download_url("/products/broken.zip")).encode())
        for path in ("/products/broken.zip", "/products/corvanta-chatrion-transfer.zip"):
            self.route(path, mode="close_mid", size="1")


# --- Windows on the display -------------------------------------------------

def xdotool(*args, check=True):
    out = subprocess.run(["xdotool"] + [str(a) for a in args], env=ENV, capture_output=True,
                         text=True, timeout=30)
    if check and out.returncode != 0:
        raise AssertionError("xdotool %s failed: %s" % (" ".join(map(str, args)), out.stderr))
    return out.stdout


def find_window(title, visible=True):
    args = ["search"] + (["--onlyvisible"] if visible else []) + ["--name", "^%s$" % title]
    ids = xdotool(*args, check=False).split()
    return ids[0] if ids else None


def geometry(window):
    out = xdotool("getwindowgeometry", "--shell", window)
    g = dict(line.split("=") for line in out.split())
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def click(window, x, y):
    """A real press and release at window-relative (x, y)."""
    wx, wy, _, _ = geometry(window)
    xdotool("mousemove", "--sync", wx + x, wy + y)
    time.sleep(0.15)
    xdotool("click", "1")
    time.sleep(0.3)


def wheel(window, x, y, notches, down=True):
    wx, wy, _, _ = geometry(window)
    xdotool("mousemove", "--sync", wx + x, wy + y)
    for _ in range(notches):
        xdotool("click", "5" if down else "4")


def move(window, x, y):
    xdotool("windowmove", "--sync", window, x, y, check=False)
    time.sleep(0.3)


def read_text(path):
    """The file's text, or None while it does not exist or is empty."""
    try:
        with open(path, errors="replace") as f:
            return f.read() or None
    except OSError:
        return None


def focus(window, timeout=10, settle_reads=3):
    """Gives the window the keyboard focus and waits until it keeps it: after
    one of its windows hides, the installer may still be handing the focus to
    another, and a key meant for one window must not reach the next."""
    deadline = time.time() + timeout
    held = 0
    while held < settle_reads:
        if xdotool("getwindowfocus", check=False).strip() == str(window):
            held += 1
        else:
            held = 0
            if time.time() > deadline:
                raise AssertionError("window %s does not keep the focus" % window)
            xdotool("windowfocus", "--sync", window, check=False)
        time.sleep(0.2)


def key(window, *keys):
    focus(window)
    xdotool("key", "--clearmodifiers", *keys)
    time.sleep(0.3)


def type_text(text):
    xdotool("type", "--delay", "20", text)


def screenshot(name, window=None):
    """Saves the screen (or one window's rectangle) as screenshots/<name>.png."""
    os.makedirs(SCREENSHOTS, exist_ok=True)
    path = os.path.join(SCREENSHOTS, name + ".png")
    cmd = ["import", "-window", "root"]
    if window:
        x, y, w, h = geometry(window)
        cmd += ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]
    subprocess.run(cmd + [path], env=ENV, check=True, timeout=30)
    return path


def pixel(path, x, y):
    """(r, g, b) of one pixel of a PNG, read with ImageMagick."""
    fmt = "%[pixel:p{" + "%d,%d" % (x, y) + "}]"
    out = subprocess.run(["convert", path, "-format", fmt, "info:-"],
                         capture_output=True, text=True, check=True).stdout
    m = re.search(r"\((\d+),(\d+),(\d+)", out)
    if m:
        return tuple(int(v) for v in m.groups())
    named = {"white": (255, 255, 255), "black": (0, 0, 0)}
    return named.get(out.strip(), (-1, -1, -1))


def region_differs(a, b, crop):
    """True when the crop "WxH+X+Y" of two screenshots is not the same."""
    out = subprocess.run(["compare", "-metric", "AE", "-crop", crop, a, b, "null:"],
                         capture_output=True, text=True)
    try:
        return float(out.stderr.split()[0]) > 0
    except (ValueError, IndexError):
        return True


def end_wine_processes_on_display(display):
    """Kills this prefix's processes that run with DISPLAY=display. A run
    without a display driver leaves Wine's desktop process (explorer) behind
    without one, and every later window of the session would go there."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if (("DISPLAY=" + display).encode() in environ
                and ("WINEPREFIX=" + PREFIX).encode() in environ):
            try:
                os.kill(int(pid), 9)
            except OSError:
                pass


# The display's scale: layouts are in 96-DPI pixels; Wine reads the prefix's
# LogPixels when a process starts.
LAYOUT_DPI = 96
DESKTOP_KEY = "HKCU\\Control Panel\\Desktop"


def scaled(value, dpi):
    """A layout length at `dpi`, rounded as the kit rounds it."""
    return (value * dpi + LAYOUT_DPI // 2) // LAYOUT_DPI


def scaled_point(point, dpi):
    return tuple(scaled(v, dpi) for v in point)


def set_display_dpi(dpi):
    """The scale of the installers started from now on; None: the default."""
    if dpi is None:
        wine("reg", "delete", DESKTOP_KEY, "/v", "LogPixels", "/f", check=False)
    else:
        reg_add(DESKTOP_KEY, "LogPixels", str(dpi), view32=False, kind="REG_DWORD")


# --- The installer process --------------------------------------------------

class Installer:
    def __init__(self, extra_env=None, args=(), exe=SETUP_EXE):
        self.proc = subprocess.Popen([WINE, exe] + list(args),
                                     env=dict(ENV, **(extra_env or {})),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: find_window("CorvantaTransferSetup"), 60,
                               "the main window")
        time.sleep(0.5)  # first paint

    def size(self):
        return geometry(self.window)[2:]

    def wait_exit(self, timeout=120):
        return self.proc.wait(timeout)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(10)
        wine("taskkill", "/f", "/im", "CorvantaTransferSetup.exe", check=False)


def shell_quote(*args):
    return " ".join(shlex.quote(a) for a in args)


def close_to(actual, expected, tolerance=12):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


class InstallerTestCase(unittest.TestCase):
    """One service kit per test class; each test starts and ends with no
    recorded installation and kills an installer it left running."""

    @classmethod
    def setUpClass(cls):
        cls.kit = ServiceKit()

    @classmethod
    def tearDownClass(cls):
        cls.kit.stop()

    def setUp(self):
        self.kit.reset()
        self.installer = None
        reg_delete(PRODUCT_KEY)
        reg_delete(UNINSTALL_KEY)

    def tearDown(self):
        if self.installer:
            self.installer.kill()
        reg_delete(PRODUCT_KEY)
        reg_delete(UNINSTALL_KEY)
