#!/usr/bin/env bash
# UI kit benchmark (not a test): under one warm Wine session, the time from
# the entry point to the end of the main window's first paint, against a
# minimal Win32 window (median of BENCH_RUNS runs each, alternating), then
# the main window's full repaint and mouse-move costs beside the minimal
# window's; once per display scale (the prefix's LogPixels).
# Environment: BUILD_DIR (build/tests), BENCH_RUNS (9), BENCH_DPIS ("96 192").
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
BENCH_RUNS=${BENCH_RUNS:-9}
BENCH_DPIS=${BENCH_DPIS:-96 192}
SKIP_RELEASE=1 SKIP_NATIVE=1 BUILD_TARGETS="bench_kit" "$root/scripts/test.sh" -R '^$' >/dev/null
exe="$BUILD_DIR/bench/kit/bench_kit.exe"

work=$(mktemp -d)
session="$work/session"
trap '"$root/tests/wine/session.sh" stop "$session"; rm -rf "$work"' EXIT
"$root/tests/wine/session.sh" start "$session"
# shellcheck disable=SC1091
. "$session/session.env"

value() { tr -d '\r' | sed -n "s/^$1=//p"; }
set_dpi() {
  "$WINELOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

"$WINELOADER" "$exe" startup >/dev/null  # warm the page cache and the prefix
for dpi in $BENCH_DPIS; do
  set_dpi "$dpi"
  installer=() minimal=()
  for _ in $(seq "$BENCH_RUNS"); do
    installer+=("$("$WINELOADER" "$exe" startup | value startup_ms)")
    minimal+=("$("$WINELOADER" "$exe" minimal | value startup_ms)")
  done
  "$WINELOADER" "$exe" paint | tr -d '\r' > "$work/paint.txt"
  echo "== display at $dpi DPI"
  python3 - "$work/paint.txt" "${installer[*]}" "${minimal[*]}" "$dpi" <<'PY'
import statistics, sys
paint = dict(line.split("=") for line in open(sys.argv[1]) if "=" in line)
paint = {k: float(v) for k, v in paint.items()}
if int(paint["dpi"]) != int(sys.argv[4]):
    sys.exit("the window ran at %d DPI, not %s" % (paint["dpi"], sys.argv[4]))
ours = [float(v) for v in sys.argv[2].split()]
peer = [float(v) for v in sys.argv[3].split()]
mo, mp = statistics.median(ours), statistics.median(peer)
print("start-up, entry point to end of first paint (median of %d):" % len(ours))
print("  installer main window  %8.1f ms" % mo)
print("  minimal Win32 window   %8.1f ms" % mp)
print("  ours beyond the minimal window %.1f ms (%.1fx)" % (mo - mp, mo / mp))
print("main window (median, microseconds):")
rows = [("full repaint, page 0", "installer_repaint_us", "minimal_repaint_us"),
        ("full repaint, path row open", "installer_panel_repaint_us", "minimal_repaint_us"),
        ("mouse move over blank page", "installer_move_blank_us", "minimal_move_us"),
        ("mouse move on/off INSTALL + paint", "installer_move_on_off_button_us", "minimal_move_us"),
        ("mouse move, path row open", "installer_panel_move_blank_us", "minimal_move_us")]
for name, key, peer_key in rows:
    print("  %-36s %9.1f us  (%.1fx the minimal window's %.1f us)"
          % (name, paint[key], paint[key] / paint[peer_key], paint[peer_key]))
PY
done
