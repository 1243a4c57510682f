#!/usr/bin/env python3
"""Runs one installation for the demonstration (see scripts/demo.sh)."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness as h  # noqa: E402

# In the layout's 96-DPI pixels.
HEIGHT = 357
PROGRESS_AREA = 55
INSTALL = (328, 224)
START_NOW = (328, 315)
# The second set of screenshots: a display at 150 %.
SCALED_DPI = 144


def height_near(window, height):
    return abs(h.geometry(window)[3] - height) <= 1


def headless_run(dpi, prefix):
    """One installation at the display scale `dpi`, clicked through, with a
    screenshot of each page; the product is started at the end."""
    h.set_display_dpi(dpi)
    installer = h.Installer()
    w = installer.window
    height = h.scaled(HEIGHT, dpi)
    shots = [h.screenshot(prefix + "-1-choose-folder", w)]
    h.click(w, *h.scaled_point(INSTALL, dpi))
    h.wait_for(lambda: height_near(w, height + h.scaled(PROGRESS_AREA, dpi)), 20, "the progress page")
    time.sleep(1.5)
    shots.append(h.screenshot(prefix + "-2-installing", w))
    h.wait_for(lambda: height_near(w, height), 180, "the finish page")
    time.sleep(0.5)
    shots.append(h.screenshot(prefix + "-3-finished", w))
    h.click(w, *h.scaled_point(START_NOW, dpi))
    code = installer.wait_exit(60)
    time.sleep(1.5)
    shots.append(h.screenshot(prefix + "-4-product-started"))
    print("Installer at %d DPI, exit code: %d" % (dpi, code))
    print("Screenshots:\n  " + "\n  ".join(shots))


def interactive_run():
    print("The installer is open on your display: click INSTALL, then Start Now.")
    installer = h.Installer()
    print("Installer exit code: %d" % installer.wait_exit(3600))


def report(kit):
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


def main():
    mode = sys.argv[1]
    kit = h.ServiceKit()
    try:
        kit.reset()
        kit.serve_installation("2.8.0")
        kit.route("/download-guide.html", b"<html><body><h1>Download guide</h1></body></html>",
                  ctype="text/html")
        print("Local services on 127.0.0.1: version %(http)d (HTTP), download and telemetry "
              "%(https)d (HTTPS)" % kit.ports)
        h.reg_delete(h.PRODUCT_KEY)
        if mode == "headless":
            headless_run(h.LAYOUT_DPI, "demo")
            # Installs over the first: the installer stops the started product.
            headless_run(SCALED_DPI, "demo-150")
            h.set_display_dpi(None)
        else:
            interactive_run()
        report(kit)
    finally:
        kit.stop()


if __name__ == "__main__":
    main()
