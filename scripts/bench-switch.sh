#!/usr/bin/env bash
# Switch benchmark (not a test): how long the product folder is unusable
# during an update of the many-small-files archive of the extraction
# benchmark (scripts/bench-archive.sh, made first when missing), switching a staged tree in against updating in
# place (stop, delete, extract), in one run under Wine.
# Environment: BENCH_BUILD (build/tests), BENCH_WORK (/tmp/corvanta-bench-extract).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH_BUILD=${BENCH_BUILD:-$root/build/tests}
BENCH_WORK=${BENCH_WORK:-/tmp/corvanta-bench-extract}
archive=$(BENCH_WORK="$BENCH_WORK" "$root/scripts/bench-archive.sh" small)

SKIP_RELEASE=1 SKIP_NATIVE=1 BUILD_DIR="$BENCH_BUILD" BUILD_TARGETS="bench_switch" \
  "$root/scripts/test.sh" -R '^$' >/dev/null
exe=$(find "$BENCH_BUILD" -name bench_switch.exe -print -quit)

session="$BENCH_WORK/switch-session"
"$root/tests/wine/session.sh" start "$session"
trap '"$root/tests/wine/session.sh" stop "$session"; rm -rf "$BENCH_WORK/switch-base"' EXIT
# shellcheck disable=SC1091
. "$session/session.env"
rm -rf "$BENCH_WORK/switch-base"
mkdir -p "$BENCH_WORK/switch-base"
base=$("$WINELOADER" winepath -w "$BENCH_WORK/switch-base" 2>/dev/null)
entries=$(python3 -c "import zipfile,sys; print(len(zipfile.ZipFile(sys.argv[1]).infolist()))" "$archive")
echo "archive: $(du -m "$archive" | cut -f1) MB, $entries entries"
"$WINELOADER" "$exe" "$("$WINELOADER" winepath -w "$archive" 2>/dev/null)" "$base" | python3 -c "
import sys
f = dict(kv.split('=') for kv in sys.stdin.read().split())
s, p, r = float(f['switch_ms']), float(f['in_place_ms']), float(f['remove_old_ms'])
print('product unusable, staged then switched: %9.1f ms' % s)
print('product unusable, updated in place:     %9.1f ms  (%.0fx the switch)' % (p, p / s))
print('removing the old tree afterwards:       %9.1f ms  (product usable meanwhile)' % r)"
