#!/usr/bin/env python3
"""Packs layout and image files into the skin archive.

Usage: pack_skin.py OUTPUT.zip FILE...
Entries are flat (base names only), deflated, in name order and with a fixed
time stamp, so the same inputs always give the same archive.
"""
import os
import pathlib
import sys
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def pack(output, files):
    by_name = {}
    for f in files:
        path = pathlib.Path(f)
        if path.name in by_name:
            raise SystemExit("pack_skin: %s and %s would share the entry %s"
                             % (by_name[path.name], path, path.name))
        by_name[path.name] = path
    partial = output.with_name(output.name + ".part")
    with zipfile.ZipFile(partial, "w") as archive:
        for name in sorted(by_name):
            info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, by_name[name].read_bytes(), compresslevel=9)
    os.replace(partial, output)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    output = pathlib.Path(argv[0])
    output.parent.mkdir(parents=True, exist_ok=True)
    pack(output, argv[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
