#!/usr/bin/env python3
"""Makes the update benchmark's two product archives, the same bytes for the
same seed: A, an installation's worth of entries of random bytes (mostly
small, a few of several megabytes, stored and deflated, the product
executable at the root), and B, the next release: a share of A's entries
changed (half keeping their size), a few removed and a few added.

Usage: make_archives.py --seed N --exe PRODUCT.exe A.zip B.zip
"""
import argparse
import math
import os
import random
import zipfile

EXECUTABLE_NAME = "Corvanta Chatrion Transfer.exe"
ENTRY_COUNT = 2000
LARGE_COUNT = 10
SMALL_MIN, SMALL_MAX = 10 * 1024, 200 * 1024
LARGE_MIN, LARGE_MAX = 5 << 20, 13 << 20
CHANGED_SHARE = 0.05
ADDED_COUNT = 12
REMOVED_COUNT = 12
# A resized entry keeps between half and one and a half times its size.
RESIZE_MIN, RESIZE_MAX = 0.5, 1.5
# Deflated entries draw their bytes from this many symbols, so inflating them
# is real work (random bytes of all 256 values deflate to stored blocks).
DEFLATED_SYMBOLS = 64
DEFLATE_LEVEL = 6
# Every entry carries this time: the same seed makes the same bytes.
ENTRY_TIME = (2026, 11, 2, 10, 30, 0)
FOLDERS = ("bin", "lib", "resources/images", "resources/sounds", "locales", "data/packs",
           "data/maps", "plugins")
SYMBOL_TABLE = bytes(ord("0") + (b % DEFLATED_SYMBOLS) for b in range(256))


class Entry:
    def __init__(self, name, size, method, generation=0):
        self.name, self.size, self.method, self.generation = name, size, method, generation

    def content(self, seed):
        """The entry's bytes, made again from the seed whenever they are needed."""
        rng = random.Random("%d:%s:%d" % (seed, self.name, self.generation))
        data = rng.randbytes(self.size)
        return data.translate(SYMBOL_TABLE) if self.method == zipfile.ZIP_DEFLATED else data


def small_size(rng):
    """Log-uniform: most entries lie near the small end, as in a real product."""
    return int(math.exp(rng.uniform(math.log(SMALL_MIN), math.log(SMALL_MAX))))


def entry_name(rng, number):
    folder = rng.choice(FOLDERS)
    return "%s/item%04d.%s" % (folder, number, rng.choice(("bin", "dat", "dll", "pak")))


def release_a(rng):
    methods = (zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED)
    entries = [Entry(entry_name(rng, n), small_size(rng), rng.choice(methods))
               for n in range(ENTRY_COUNT - 1 - LARGE_COUNT)]
    for n in range(LARGE_COUNT):
        entries.insert(rng.randrange(len(entries) + 1),
                       Entry("data/large/asset%02d.pak" % n, rng.randint(LARGE_MIN, LARGE_MAX),
                             methods[n % 2]))
    return entries


def release_b(rng, a_entries):
    """A's list with CHANGED_SHARE of its entries changed (one of them a
    large one), REMOVED_COUNT removed and ADDED_COUNT added among them."""
    candidates = list(range(len(a_entries)))
    large = [i for i in candidates if a_entries[i].size >= LARGE_MIN]
    small = [i for i in candidates if a_entries[i].size < LARGE_MIN]
    changed_count = round(ENTRY_COUNT * CHANGED_SHARE)
    changed = set([rng.choice(large)] + rng.sample(small, changed_count - 1))
    removed = set(rng.sample([i for i in small if i not in changed], REMOVED_COUNT))
    entries = []
    for i, old in enumerate(a_entries):
        if i in removed:
            continue
        if i not in changed:
            entries.append(old)
            continue
        size = old.size
        if rng.random() < 0.5:
            size = max(1024, int(size * rng.uniform(RESIZE_MIN, RESIZE_MAX)))
        entries.append(Entry(old.name, size, old.method, generation=1))
    for n in range(ADDED_COUNT):
        added = Entry("added/new%02d.dat" % n, small_size(rng), zipfile.ZIP_DEFLATED, generation=1)
        entries.insert(rng.randrange(len(entries) + 1), added)
    return entries


def write_archive(path, seed, entries, executable):
    part = path + ".part"
    with zipfile.ZipFile(part, "w") as z:
        info = zipfile.ZipInfo(EXECUTABLE_NAME, ENTRY_TIME)
        info.create_system = 0
        with open(executable, "rb") as f:
            z.writestr(info, f.read(), zipfile.ZIP_DEFLATED, DEFLATE_LEVEL)
        for entry in entries:
            info = zipfile.ZipInfo(entry.name, ENTRY_TIME)
            info.create_system = 0
            z.writestr(info, entry.content(seed), entry.method, DEFLATE_LEVEL)
    os.replace(part, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--exe", required=True, help="the product executable to put at the root")
    ap.add_argument("a")
    ap.add_argument("b")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    a_entries = release_a(rng)
    b_entries = release_b(rng, a_entries)
    write_archive(args.a, args.seed, a_entries, args.exe)
    write_archive(args.b, args.seed, b_entries, args.exe)


if __name__ == "__main__":
    main()
