#!/usr/bin/env bash
# Extraction benchmark (not a test). Two archives are built from files on
# this machine and each is extracted with UnzipToFolder under Wine, native
# `unzip -o -q` and `bsdtar -xf`, one after the other in the same run. A
# fourth peer, bench_file_creation, creates the same folders under Wine, then
# the same files with nothing to read or decode (zeros of each size,
# stamped, closed, on as many threads as the extraction's writers): work that
# any extractor going through these calls has to do, timed inside its process.
#   many small files: BENCH_MB megabytes of content, thousands of entries;
#   large files: BENCH_LARGE_COUNT files of a few megabytes each.
# Printed per case: seconds, output MB/s and the ratios to unzip's and
# bsdtar's time, UnzipToFolder's peak working set, its time against the
# folders and files alone, and how many entries differ from unzip's output
# (names included).
# Environment: BENCH_BUILD (the test build, build/tests), BENCH_WORK (/tmp/corvanta-bench-extract),
#   BENCH_MB (240), BENCH_SOURCES (folders to take files from), BENCH_LARGE_COUNT (40),
#   BENCH_WRITERS (2: the extraction's writer threads).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH_BUILD=${BENCH_BUILD:-$root/build/tests}
BENCH_WORK=${BENCH_WORK:-/tmp/corvanta-bench-extract}
BENCH_MB=${BENCH_MB:-240}
BENCH_SOURCES=${BENCH_SOURCES:-/usr/share /usr/lib/x86_64-linux-gnu /usr/lib/gcc}
BENCH_LARGE_COUNT=${BENCH_LARGE_COUNT:-40}
BENCH_WRITERS=${BENCH_WRITERS:-2}

SKIP_RELEASE=1 SKIP_NATIVE=1 BUILD_DIR="$BENCH_BUILD" \
  BUILD_TARGETS="bench_extract bench_file_creation" "$root/scripts/test.sh" -R '^$' >/dev/null
exe=$(find "$BENCH_BUILD" -name bench_extract.exe -print -quit)
creation_exe=$(find "$BENCH_BUILD" -name bench_file_creation.exe -print -quit)
mkdir -p "$BENCH_WORK"

small=$(BENCH_WORK="$BENCH_WORK" BENCH_MB="$BENCH_MB" BENCH_SOURCES="$BENCH_SOURCES" \
  "$root/scripts/bench-archive.sh" small)
large=$(BENCH_WORK="$BENCH_WORK" BENCH_LARGE_COUNT="$BENCH_LARGE_COUNT" BENCH_SOURCES="$BENCH_SOURCES" \
  "$root/scripts/bench-archive.sh" large)

session="$BENCH_WORK/session"
"$root/tests/wine/session.sh" start "$session"
trap '"$root/tests/wine/session.sh" stop "$session"' EXIT
# shellcheck disable=SC1091
. "$session/session.env"
win_path() { "$WINELOADER" winepath -w "$1" 2>/dev/null; }

now() { date +%s.%N; }
declare -A seconds
run() {  # name, output folder, command...
  local name=$1 out=$2; shift 2
  rm -rf "$out"; mkdir -p "$out"; sync
  local start; start=$(now)
  "$@"
  seconds[$name]=$(python3 -c "print($(now) - $start)")
}

bench_case() {  # title, archive
  local title=$1 archive=$2
  local out_f="$BENCH_WORK/out-file-creation"
  # Counts entries and bytes, and writes the file-creation peer's list.
  read -r files bytes < <(python3 - "$archive" "$(win_path "$out_f")" "$BENCH_WORK/listing.txt" <<'PY'
import sys, zipfile
entries = zipfile.ZipFile(sys.argv[1]).infolist()
lines = [sys.argv[2]] + ["%s\t%d" % (i.filename.replace("/", "\\"), i.file_size) for i in entries]
with open(sys.argv[3], "wb") as listing:
    listing.write("\n".join(lines).encode("utf-16-le", "surrogatepass"))
print(len(entries), sum(i.file_size for i in entries))
PY
)
  echo "== $title: archive $(du -m "$archive" | cut -f1) MB, $files entries, $((bytes >> 20)) MB of output"
  cat "$archive" > /dev/null  # every tool starts with the archive in the page cache
  local out_c="$BENCH_WORK/out-unzip-to-folder"
  run UnzipToFolder "$out_c" "$WINELOADER" "$exe" "$(win_path "$archive")" "$(win_path "$out_c")" \
    > "$BENCH_WORK/inner.txt"
  run "files alone" "$out_f" "$WINELOADER" "$creation_exe" "$(win_path "$BENCH_WORK/listing.txt")" \
    "$BENCH_WRITERS" > "$BENCH_WORK/files-alone.txt"
  run "unzip -o -q" "$BENCH_WORK/out-unzip" unzip -o -q "$archive" -d "$BENCH_WORK/out-unzip"
  run "bsdtar -xf" "$BENCH_WORK/out-bsdtar" bsdtar -xf "$archive" -C "$BENCH_WORK/out-bsdtar"
  local differing
  differing=$(diff -rq "$out_c" "$BENCH_WORK/out-unzip" | wc -l || true)
  python3 - "$bytes" "${seconds[UnzipToFolder]}" $(cat "$BENCH_WORK/inner.txt") \
    "${seconds[unzip -o -q]}" "${seconds[bsdtar -xf]}" $(tr -d "\r" < "$BENCH_WORK/files-alone.txt") <<'PY'
import sys
mb = int(sys.argv[1]) / 1e6
ours, inner, peak, unzip, bsdtar, folders, files = map(float, sys.argv[2:9])
rows = [("UnzipToFolder (wine64, whole process)", ours),
        ("UnzipToFolder (inside the process)", inner),
        ("unzip -o -q", unzip), ("bsdtar -xf", bsdtar),
        ("wine64: the files alone", files),
        ("wine64: the folders, then the files", folders + files)]
for name, s in rows:
    print("%-40s %7.2f s %8.1f MB/s   %.2fx unzip's, %.2fx bsdtar's time"
          % (name, s, mb / s, s / unzip, s / bsdtar))
print("UnzipToFolder peak working set: %.0f MB" % peak)
print("UnzipToFolder (inside) against the folders, then the files: %.2fx their time"
      % (inner / (folders + files)))
PY
  echo "entries differing between UnzipToFolder and unzip (names included): $differing"
  rm -rf "$out_c" "$out_f" "$BENCH_WORK/out-unzip" "$BENCH_WORK/out-bsdtar"
}

bench_case "many small files" "$small"
bench_case "large files" "$large"
