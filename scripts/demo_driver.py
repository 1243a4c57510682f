#!/usr/bin/env python3
"""Runs one installation for the demonstration (see scripts/demo.sh)."""
import math
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness as h  # noqa: E402

# In the layout's 96-DPI pixels.
HEIGHT = 357
PROGRESS_AREA = 55
INSTALL = (328, 224)
START_NOW = (328, 315)
# The bar of the progress page (installingpage.xml): its left end, middle row
# and width in the window.
BAR_LEFT = 16
BAR_ROW = 358
BAR_WIDTH = 490
# The second set of screenshots: a display at 150 %.
SCALED_DPI = 144
VERSION = "2.8.0"
ARCHIVE_PATH = "/products/v%s.zip" % VERSION
# The download service paces the archive so that the installation takes a
# while: the progress page, its pictures and the bar stay on screen.
DOWNLOAD_SECONDS = 8
PACING_STEP_SECONDS = 0.1  # the service sends one piece per step
# The installing screenshot is taken once this much of the archive is sent,
# and kept when the bar on it stands within these bounds (in percent).
SHOT_AT_SENT = 0.5
BAR_BOUNDS = (20, 80)
BAR_RETRY_SECONDS = 0.3
DOWNLOAD_LINE = re.compile(r"download\s+completed\s.*HTTP \d+, (\d+) bytes in ([\d.]+) s")


def pace_archive(kit):
    """Serves the archive at a rate that spreads it over DOWNLOAD_SECONDS;
    also resets the service's count of bytes sent. Returns the archive's size
    and the rate in bytes per second."""
    size = os.path.getsize(h.PRODUCT_ARCHIVE)
    steps = DOWNLOAD_SECONDS / PACING_STEP_SECONDS
    piece = max(1, math.ceil(size / steps))
    kit.route(ARCHIVE_PATH, file=h.PRODUCT_ARCHIVE, mode="chunked_slow", rate=str(piece))
    return size, piece / PACING_STEP_SECONDS


def bar_percent(shot, dpi):
    """How far the progress bar on a window screenshot is filled, in percent:
    the share of its middle row that shows the green fore image rather than
    the blue track."""
    left, row, width = h.scaled(BAR_LEFT, dpi), h.scaled(BAR_ROW, dpi), h.scaled(BAR_WIDTH, dpi)
    out = subprocess.run(["convert", shot, "-crop", "%dx1+%d+%d" % (width, left, row),
                          "+repage", "-depth", "8", "RGB:-"],
                         capture_output=True, check=True).stdout
    pixels = [out[i:i + 3] for i in range(0, len(out), 3)]
    green = sum(1 for r, g, b in pixels if g > r and g > b)
    return 100.0 * green / max(1, len(pixels))


def installing_screenshot(kit, w, size, dpi, prefix):
    """The screenshot of the progress page with the bar between BAR_BOUNDS."""
    h.wait_for(lambda: kit.sent(ARCHIVE_PATH) >= SHOT_AT_SENT * size, 60,
               "half of the archive sent")
    while True:
        shot = h.screenshot(prefix + "-2-installing", w)
        bar = bar_percent(shot, dpi)
        if bar > BAR_BOUNDS[1]:
            raise AssertionError("the bar stood at %.0f %% on the installing screenshot" % bar)
        if bar >= BAR_BOUNDS[0]:
            return shot, bar
        time.sleep(BAR_RETRY_SECONDS)


def logged_download(log):
    """(bytes, seconds) of the completed download in an installer log."""
    m = DOWNLOAD_LINE.search(h.read_text(h.unix_path(log)) or "")
    if not m:
        raise AssertionError("no completed download in %s" % log)
    return int(m.group(1)), float(m.group(2))


def height_near(window, height):
    return abs(h.geometry(window)[3] - height) <= 1


def headless_run(kit, dpi, prefix):
    """One installation at the display scale `dpi`, clicked through, with a
    screenshot of each page; the product is started at the end. Returns a
    line on its download for the summary."""
    size, rate = pace_archive(kit)
    h.set_display_dpi(dpi)
    log = "C:\\%s-setup.log" % prefix
    installer = h.Installer(args=["/LOG=" + log])
    w = installer.window
    height = h.scaled(HEIGHT, dpi)
    shots = [h.screenshot(prefix + "-1-choose-folder", w)]
    h.click(w, *h.scaled_point(INSTALL, dpi))
    h.wait_for(lambda: height_near(w, height + h.scaled(PROGRESS_AREA, dpi)), 20, "the progress page")
    shot, bar = installing_screenshot(kit, w, size, dpi, prefix)
    shots.append(shot)
    h.wait_for(lambda: height_near(w, height), 180, "the finish page")
    time.sleep(0.5)
    shots.append(h.screenshot(prefix + "-3-finished", w))
    h.click(w, *h.scaled_point(START_NOW, dpi))
    code = installer.wait_exit(60)
    time.sleep(1.5)
    shots.append(h.screenshot(prefix + "-4-product-started"))
    print("Installer at %d DPI, exit code: %d" % (dpi, code))
    print("Screenshots (the bar at %.0f %% on the installing one):\n  " % bar
          + "\n  ".join(shots))
    received, seconds = logged_download(log)
    return ("at %d DPI: %d bytes in %.2f s, %.1f KB/s (served at %.1f KB/s)"
            % (dpi, received, seconds, received / 1000.0 / max(seconds, 0.01), rate / 1000.0))


def interactive_run():
    print("The installer is open on your display: click INSTALL, then Start Now.")
    installer = h.Installer()
    print("Installer exit code: %d" % installer.wait_exit(3600))


def report(kit, downloads):
    base = "C:\\Program Files (x86)"
    values = h.reg_values(h.PRODUCT_KEY)
    folder = h.reg_values(h.UNINSTALL_KEY).get("InstallLocation", base + "\\" + h.PRODUCT)
    print("\nProduct folder: %s" % folder)
    unix = h.unix_path(folder)
    for dirpath, _, files in os.walk(unix):
        for name in sorted(files):
            p = os.path.join(dirpath, name)
            print("  %-60s %9d bytes" % (os.path.relpath(p, unix), os.path.getsize(p)))
    print("\nShortcuts:")
    for folder_name in ("users/Public/Desktop", "ProgramData/Microsoft/Windows/Start Menu"):
        link = os.path.join(h.PREFIX, "drive_c", folder_name, h.PRODUCT + ".lnk")
        print("  %s %s" % (link, "(present)" if os.path.exists(link) else "(MISSING)"))
    print("\nRegistry (HKLM, 32-bit view):")
    for key in (h.PRODUCT_KEY, h.UNINSTALL_KEY):
        print("  " + key)
        for name, data in sorted(h.reg_values(key).items()):
            print("    %-16s %s" % (name, data))
    print("\nTelemetry received:")
    for path in ("/install_start", "/install_end"):
        for r in kit.requests(path):
            print("  %s %s  %s" % (r["method"], path, r["body"]))
    print("\nVersion service asked: %d time(s)" % len(kit.requests("/getversion")))
    if downloads:
        print("\nDownload of the archive (from the installer's log):")
        for line in downloads:
            print("  " + line)


def main():
    mode = sys.argv[1]
    kit = h.ServiceKit()
    try:
        kit.reset()
        kit.serve_installation(VERSION)
        kit.route("/download-guide.html", b"<html><body><h1>Download guide</h1></body></html>",
                  ctype="text/html")
        print("Local services on 127.0.0.1: version %(http)d (HTTP), download and telemetry "
              "%(https)d (HTTPS)" % kit.ports)
        h.reg_delete(h.PRODUCT_KEY)
        downloads = []
        if mode == "headless":
            downloads.append(headless_run(kit, h.LAYOUT_DPI, "demo"))
            # Installs over the first: the installer stops the started product.
            downloads.append(headless_run(kit, SCALED_DPI, "demo-150"))
            h.set_display_dpi(None)
        else:
            pace_archive(kit)
            interactive_run()
        report(kit, downloads)
    finally:
        kit.stop()


if __name__ == "__main__":
    main()
