#!/usr/bin/env python3
"""Draws every image of the skin and the application icon with ImageMagick.

Usage: make_images.py [--images DIR] [--icon FILE]
Defaults: skin/images and res/setup.ico. Each image is drawn at 1x and again,
from the same shapes, at 2x as <stem>@2x<ext> for high-DPI windows. The output
is byte-for-byte the same on every run with the same ImageMagick and fonts, so
a re-run after a change shows only the images that really changed.
"""
import argparse
import pathlib
import shutil
import sys
import tempfile

TOOLS = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

import controls_art  # noqa: E402
import logo_art  # noqa: E402
import magick  # noqa: E402
import palette  # noqa: E402
import pictures_art  # noqa: E402
from magick import Scale  # noqa: E402

ROOT = TOOLS.parent.parent
# The art the UI kit picks from by the window's scale.
FACTORS = (1, 2)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--images", type=pathlib.Path, default=ROOT / "skin" / "images")
    parser.add_argument("--icon", type=pathlib.Path, default=ROOT / "res" / "setup.ico")
    args = parser.parse_args(argv)
    if shutil.which("convert") is None:
        print("make_images: ImageMagick's convert is missing (apt-get install imagemagick)",
              file=sys.stderr)
        return 1
    if magick.installed_zopfli() != magick.ZOPFLI_VERSION:
        print("make_images: zopflipng %s is needed (apt-get install %s=%s)"
              % (magick.ZOPFLI_VERSION, magick.ZOPFLI_PACKAGE, magick.ZOPFLI_VERSION),
              file=sys.stderr)
        return 1
    missing = [str(f) for f in palette.ALL_FONTS if not f.exists()]
    if missing:
        print("make_images: fonts missing (apt-get install fonts-dejavu-core): "
              + ", ".join(missing), file=sys.stderr)
        return 1
    args.images.mkdir(parents=True, exist_ok=True)
    args.icon.parent.mkdir(parents=True, exist_ok=True)
    for factor in FACTORS:
        s = Scale(factor)
        for draw in controls_art.ALL:
            draw(args.images, s)
        logo_art.logo_line(args.images, s)
        pictures_art.pictures(args.images, s)
    with tempfile.TemporaryDirectory() as scratch:
        logo_art.application_icon(args.icon, pathlib.Path(scratch))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
