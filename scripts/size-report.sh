#!/usr/bin/env bash
# What each library and our own code add to the stripped release exe, from
# the linker's map of the release build (scripts/release.sh builds it).
# Sizes are those of the input sections the linker kept, by section kind;
# the file adds headers and alignment on top. With link-time optimisation,
# the code compiled from C and C++ sources is one group.
# Usage: scripts/size-report.sh [release folder, default build/release]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-${RELEASE_DIR:-$root/build/release}}
map="$dir/CorvantaTransferSetup.map"
exe="$dir/CorvantaTransferSetup-unsigned.exe"
[ -f "$map" ] && [ -f "$exe" ] || { echo "no release build in $dir: run scripts/release.sh" >&2; exit 1; }
i686-w64-mingw32-objdump -h "$exe" > "$dir/sections.txt"
python3 - "$map" "$exe" "$dir/sections.txt" <<'PY'
import collections, os, re, sys

map_path, exe, sections_path = sys.argv[1:4]

# Which part of the exe an input file belongs to.
GROUPS = [
    # Link-time optimisation compiles these together into one object, so
    # the map no longer tells them apart; their assembly stays by library.
    ("LTO: ours, OpenSSL, curl, zlib, pugixml", r"\.ltrans\d*\.ltrans\.o$"),
    ("OpenSSL libcrypto", r"/libcrypto\.a\("),
    ("OpenSSL libssl", r"/libssl\.a\("),
    ("curl", r"/libcurl\.a\("),
    ("zlib", r"/libz\.a\("),
    ("pugixml", r"/libpugixml\.a\("),
    ("libstdc++", r"/libstdc\+\+\.a\("),
    ("libgcc", r"/libgcc(_eh)?\.a\(|/libgcc_s"),
    ("resources (skin, icon, manifest)", r"setup\.rc\.(obj|res)$"),
    ("mingw-w64 runtime and import libraries", r"^/usr/"),
    ("base relocations (made by the linker)", r"^dll stuff$"),
]
KINDS = [(".text", "code"), (".rdata", "constants"), (".data", "data"),
         (".eh_frame", "unwind"), (".rsrc", "resources"), (".reloc", "relocations")]


# Sections that take no room in the stripped file.
NOT_IN_FILE = re.compile(r"^\.(z?debug|stab|bss)")


def group_of(path):
    for name, pattern in GROUPS:
        if re.search(pattern, path):
            return name
    return "our code"  # our objects and libraries, named relative to the build folder


def kind_of(section):
    for prefix, name in KINDS:
        if section == prefix or section.startswith(prefix + "$") or section.startswith(prefix + "."):
            return name
    return "other"


sizes = collections.defaultdict(lambda: collections.Counter())
in_memory_map = False
pending = None
entry = re.compile(r"^ (\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
with open(map_path, errors="replace") as f:
    for line in f:
        if line.startswith("Linker script and memory map"):
            in_memory_map = True
            continue
        if not in_memory_map:
            continue
        line = line.rstrip("\n")
        if re.match(r"^ \S+$", line):  # a long section name; its figures follow
            pending = line.strip()
            continue
        m = entry.match(line)
        if not m:
            pending = None
            continue
        section = m.group(1) or pending
        pending = None
        if not section or section.startswith("*") or NOT_IN_FILE.match(section):
            continue
        size = int(m.group(3), 16)
        if size:
            sizes[group_of(m.group(4))][kind_of(section)] += size

total = sum(sum(c.values()) for c in sizes.values())
cols = ["code", "constants", "data", "unwind", "resources", "relocations", "other"]
print("%-36s %10s %6s   %s" % ("part", "bytes", "share", "  ".join("%9s" % c for c in cols)))
for name, counter in sorted(sizes.items(), key=lambda kv: -sum(kv[1].values())):
    n = sum(counter.values())
    print("%-36s %10d %5.1f%%   %s" % (name, n, 100.0 * n / total,
                                      "  ".join("%9d" % counter[c] for c in cols)))
print("%-36s %10d" % ("sum of kept input sections", total))
print("%-36s %10d" % ("stripped exe (file size)", os.path.getsize(exe)))
print()
print("sections of the stripped exe (bytes in memory):")
with open(sections_path) as f:
    for line in f:
        m = re.match(r"^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s", line)
        if m:
            print("  %-12s %10d" % (m.group(1), int(m.group(2), 16)))
PY
