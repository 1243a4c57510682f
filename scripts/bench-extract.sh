#!/usr/bin/env bash
# Extraction benchmark (not a test): builds one large archive (>= 200 MB,
# thousands of files) from files on this machine and extracts it with
# UnzipToFolder under Wine, native `unzip -o -q` and `bsdtar -xf`, printing
# the output throughput in MB/s and the ratios to unzip.
# Environment: BENCH_BUILD (the test build, build/tests), BENCH_WORK (/tmp/corvanta-bench-extract),
#   BENCH_MB (240, archive content to gather), BENCH_SOURCES (folders to take files from).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH_BUILD=${BENCH_BUILD:-$root/build/tests}
BENCH_WORK=${BENCH_WORK:-/tmp/corvanta-bench-extract}
BENCH_MB=${BENCH_MB:-240}
BENCH_SOURCES=${BENCH_SOURCES:-/usr/share /usr/lib/x86_64-linux-gnu /usr/lib/gcc}

SKIP_RELEASE=1 BUILD_DIR="$BENCH_BUILD" BUILD_TARGETS="bench_extract" \
  "$root/scripts/test.sh" -R '^$' >/dev/null
exe=$(find "$BENCH_BUILD" -name bench_extract.exe -print -quit)

mkdir -p "$BENCH_WORK"
archive="$BENCH_WORK/bench.zip"
if [ ! -f "$archive" ]; then
  # Regular files whose names Windows can hold, without case-only twins,
  # until BENCH_MB megabytes are gathered.
  python3 - "$BENCH_MB" $BENCH_SOURCES > "$BENCH_WORK/files.txt" <<'PY'
import os, re, sys
limit = int(sys.argv[1]) << 20
bad = re.compile(r'[\x00-\x1f<>:"|?*\\]|^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\..*)?$|[ .]$', re.I)
total, seen = 0, set()
for top in sys.argv[2:]:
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
            total += os.path.getsize(path)
            print(path.lstrip("/"))
            if total >= limit:
                sys.exit(0)
PY
  (cd / && zip -q "$archive" -@ < "$BENCH_WORK/files.txt")
fi
read -r files bytes < <(python3 -c "
import zipfile, sys
z = zipfile.ZipFile(sys.argv[1])
print(len(z.infolist()), sum(i.file_size for i in z.infolist()))" "$archive")
echo "archive: $(du -m "$archive" | cut -f1) MB, $files entries, $((bytes >> 20)) MB of output"

session="$BENCH_WORK/session"
"$root/tests/wine/session.sh" start "$session"
trap '"$root/tests/wine/session.sh" stop "$session"' EXIT
# shellcheck disable=SC1091
. "$session/session.env"
win_path() { "$WINELOADER" winepath -w "$1" 2>/dev/null; }
cat "$archive" > /dev/null  # every tool starts with the archive in the page cache

now() { date +%s.%N; }
declare -A seconds
run() {  # name, output folder, command...
  local name=$1 out=$2; shift 2
  rm -rf "$out"; mkdir -p "$out"; sync
  local start; start=$(now)
  "$@"
  seconds[$name]=$(python3 -c "print($(now) - $start)")
}
out_c="$BENCH_WORK/out-unzip-to-folder"
run UnzipToFolder "$out_c" "$WINELOADER" "$exe" "$(win_path "$archive")" "$(win_path "$out_c")" \
  > "$BENCH_WORK/inner.txt"
run "unzip -o -q" "$BENCH_WORK/out-unzip" unzip -o -q "$archive" -d "$BENCH_WORK/out-unzip"
run "bsdtar -xf" "$BENCH_WORK/out-bsdtar" bsdtar -xf "$archive" -C "$BENCH_WORK/out-bsdtar"
# Names are written as 8-bit ANSI text, so non-ASCII (UTF-8) names differ from unzip's.
differing=$(diff -rq "$out_c" "$BENCH_WORK/out-unzip" | wc -l || true)

python3 - "$bytes" "${seconds[UnzipToFolder]}" "$(cat "$BENCH_WORK/inner.txt")" \
  "${seconds[unzip -o -q]}" "${seconds[bsdtar -xf]}" <<'PY'
import sys
mb = int(sys.argv[1]) / 1e6
ours, inner, unzip, bsdtar = map(float, sys.argv[2:6])
rows = [("UnzipToFolder (wine64, whole process)", ours),
        ("UnzipToFolder (inside the process)", inner),
        ("unzip -o -q", unzip), ("bsdtar -xf", bsdtar)]
for name, s in rows:
    print("%-40s %7.2f s %8.1f MB/s   %.2fx unzip's time" % (name, s, mb / s, s / unzip))
PY
echo "entries differing between UnzipToFolder and unzip (non-ASCII names): $differing"
rm -rf "$out_c" "$BENCH_WORK/out-unzip" "$BENCH_WORK/out-bsdtar"
