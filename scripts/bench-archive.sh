#!/usr/bin/env bash
# The benchmarks' archives, made once from files on this machine and kept in
# BENCH_WORK; prints the archive's path. Both scripts/bench-extract.sh and
# scripts/bench-switch.sh take theirs from here, so either runs on its own.
#   small: BENCH_MB megabytes of content, thousands of entries;
#   large: BENCH_LARGE_COUNT files of a few megabytes each.
# Usage: scripts/bench-archive.sh small|large
# Environment: BENCH_WORK (/tmp/corvanta-bench-extract), BENCH_MB (240),
#   BENCH_SOURCES (folders to take files from), BENCH_LARGE_COUNT (40).
set -euo pipefail
BENCH_WORK=${BENCH_WORK:-/tmp/corvanta-bench-extract}
BENCH_MB=${BENCH_MB:-240}
BENCH_SOURCES=${BENCH_SOURCES:-/usr/share /usr/lib/x86_64-linux-gnu /usr/lib/gcc}
BENCH_LARGE_COUNT=${BENCH_LARGE_COUNT:-40}
case ${1:-} in
  small|large) ;;
  *) echo "usage: $0 small|large" >&2; exit 2 ;;
esac
mkdir -p "$BENCH_WORK"

# Regular files whose names Windows can hold, without case-only twins.
# Arguments: mode (small: in folder order until BENCH_MB megabytes; large:
# the BENCH_LARGE_COUNT largest files of 2 to 16 MB), then the folders.
pick_files() {
  python3 - "$@" <<'PY'
import os, re, sys
mode, limit, count = sys.argv[1], int(sys.argv[2]) << 20, int(sys.argv[3])
bad = re.compile(r'[\x00-\x1f<>:"|?*\\]|^(con|prn|aux|nul|com[1-9¹²³]|lpt[1-9¹²³])(\..*)?$|[ .]$', re.I)
total, seen, large = 0, set(), []
for top in sys.argv[4:]:
    for folder, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            if any(bad.search(part) for part in path.strip("/").split("/")):
                continue
            if path.lower() in seen or not os.path.isfile(path) or os.path.islink(path):
                continue
            if not os.access(path, os.R_OK):
                continue
            seen.add(path.lower())
            size = os.path.getsize(path)
            if mode == "large":
                if (2 << 20) <= size <= (16 << 20):
                    large.append((size, path))
                continue
            total += size
            print(path.lstrip("/"))
            if total >= limit:
                sys.exit(0)
for size, path in sorted(large, reverse=True)[:count]:
    print(path.lstrip("/"))
PY
}

# The archive of a case, made once with Python's zipfile (deflated): it
# flags names beyond ASCII as UTF-8, as an archive meant for Windows must,
# where Info-ZIP under a UTF-8 locale stores the bytes unflagged.
make_archive() {  # case, mode
  local archive="$BENCH_WORK/$1.zip"
  if [ ! -f "$archive" ]; then
    pick_files "$2" "$BENCH_MB" "$BENCH_LARGE_COUNT" $BENCH_SOURCES > "$BENCH_WORK/$1.txt"
    python3 - "$archive" "$BENCH_WORK/$1.txt" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1] + ".part", "w", zipfile.ZIP_DEFLATED) as z, \
        open(sys.argv[2], encoding="utf-8", errors="surrogateescape") as names:
    for name in names:
        name = name.rstrip("\n")
        z.write("/" + name, name)
PY
    mv "$archive.part" "$archive"
  fi
  echo "$archive"
}
make_archive "$1" "$1"
