#!/usr/bin/env python3
"""Makes the archives and installed trees that the update tests use.

For each archive kind (plain, descriptors, zip64) OUTDIR/<kind>/ holds:
  new.zip            the new version's archive
  expected/          what extracting it gives
  earlier/           an earlier installation: some files changed (some of
                     the same size), one the new archive lacks, some missing
  intact/            exactly the new version
  repair/            the new version with one file gone and one changed in
                     place (same size)
  sparse/            an earlier installation that has little but its program
  tail/              the new version with the archive's last file changed in
                     place (same size): its bytes came with the directory

Usage: make_archives.py OUTDIR   (OUTDIR is emptied first)
"""
import io
import os
import random
import shutil
import struct
import sys
import zipfile

EXE = "Corvanta Chatrion Transfer.exe"
READ_ONLY = "resources/strings.ini"  # its entry says read-only
DOS_TIME = (2022, 6, 7, 8, 9, 10)


class Unseekable(io.RawIOBase):
    """A stream zipfile cannot seek back in: it writes data descriptors."""

    def __init__(self, target):
        self.target = target

    def writable(self):
        return True

    def write(self, data):
        self.target.write(data)
        return len(data)


def random_bytes(rng, n):
    return bytes(rng.getrandbits(8) for _ in range(n))


def text_bytes(rng, n):
    words = [b"transfer", b"chatrion", b"corvanta", b"update", b"range", b"entry"]
    out = bytearray()
    while len(out) < n:
        out += rng.choice(words) + b" "
    return bytes(out[:n])


def new_version(rng):
    """name -> (bytes, deflated); folders end in '/'."""
    files = {EXE: (random_bytes(rng, 150000), False)}
    for i in range(24):
        size = rng.randint(2000, 60000)
        maker = text_bytes if i % 2 else random_bytes
        files["lib/part%02d.bin" % i] = (maker(rng, size), i % 3 != 0)
    files["resources/strings.ini"] = (text_bytes(rng, 3000), True)
    files["resources/big.pak"] = (random_bytes(rng, 1_600_000), False)  # streamed in pieces
    files["resources/big.txt"] = (text_bytes(rng, 2_500_000), True)
    files["docs/empty.txt"] = (b"", False)
    files["docs/"] = (None, False)
    return files


def changed(data, rng):
    """Other bytes of the same size."""
    if not data:
        return data
    at = rng.randrange(len(data))
    return data[:at] + bytes([(data[at] + 1) % 256]) + data[at + 1:]


def write_tree(folder, files):
    for name, (data, _) in files.items():
        path = os.path.join(folder, *name.rstrip("/").split("/"))
        if data is None:
            os.makedirs(path, exist_ok=True)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def write_zip(target, files, order, zip64):
    with zipfile.ZipFile(target, "w") as z:
        for name in order:
            data, deflated = files[name]
            info = zipfile.ZipInfo(name, DOS_TIME)
            info.external_attr = 0x10 if data is None else (0x21 if name == READ_ONLY else 0x20)
            info.create_system = 0
            info.compress_type = zipfile.ZIP_DEFLATED if deflated else zipfile.ZIP_STORED
            if data is None:
                z.writestr(info, b"")
            else:
                with z.open(info, "w", force_zip64=zip64) as f:
                    f.write(data)


def with_zip64_end(archive):
    """The same archive ending with the Zip64 end record and locator, and
    an end record that defers to them."""
    end = archive.rindex(b"PK\x05\x06")
    record = archive[end:end + 22]
    count, size, offset = struct.unpack("<HII", record[10:20])
    zip64_end = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, size,
                            offset)
    locator = struct.pack("<IIQI", 0x07064B50, 0, end, 1)
    record = record[:8] + struct.pack("<HHIIH", 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    return archive[:end] + zip64_end + locator + record


def make(kind, out, seed):
    rng = random.Random(seed)
    files = new_version(rng)
    folder = os.path.join(out, kind)
    os.makedirs(folder)
    order = sorted(files)
    rng.shuffle(order)
    buffer = io.BytesIO()
    write_zip(Unseekable(buffer) if kind == "descriptors" else buffer, files, order,
              kind == "zip64")
    archive = buffer.getvalue()
    if kind == "zip64":
        archive = with_zip64_end(archive)
    with open(os.path.join(folder, "new.zip"), "wb") as f:
        f.write(archive)
    write_tree(os.path.join(folder, "expected"), files)
    write_tree(os.path.join(folder, "intact"), files)

    earlier = dict(files)
    earlier[EXE] = (random_bytes(rng, 140000), False)             # another size
    for name in ("lib/part03.bin", "lib/part10.bin"):              # same size, other bytes
        earlier[name] = (changed(files[name][0], rng), False)
    del earlier["lib/part07.bin"]                                 # added by the new version
    earlier["lib/retired.bin"] = (random_bytes(rng, 5000), False)  # gone from it
    write_tree(os.path.join(folder, "earlier"), earlier)

    repair = dict(files)
    del repair["lib/part15.bin"]
    repair["lib/part16.bin"] = (changed(files["lib/part16.bin"][0], rng), False)
    write_tree(os.path.join(folder, "repair"), repair)

    write_tree(os.path.join(folder, "sparse"),
               {EXE: earlier[EXE], "lib/part01.bin": files["lib/part01.bin"]})

    last = [name for name in order if files[name][0]][-1]
    tail = dict(files)
    tail[last] = (changed(files[last][0], rng), False)
    write_tree(os.path.join(folder, "tail"), tail)
    with open(os.path.join(folder, "last.txt"), "w") as f:
        f.write(last)


def main():
    out = sys.argv[1]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    for seed, kind in enumerate(("plain", "descriptors", "zip64")):
        make(kind, out, seed)
        # Every archive must be one that Python's own reader takes whole.
        with zipfile.ZipFile(os.path.join(out, kind, "new.zip")) as z:
            assert z.testzip() is None


if __name__ == "__main__":
    main()
