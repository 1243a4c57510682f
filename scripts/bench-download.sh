#!/usr/bin/env bash
# Benchmark: DownloadFile (under Wine) against the curl command line tool,
# both fetching the same file from the local HTTPS service, in one run.
# Usage: scripts/bench-download.sh [size in MB, default 512] [rounds, default 3]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
size_mb=${1:-512}
ROUNDS=${2:-3}
SKIP_RELEASE=1 SKIP_NATIVE=1 BUILD_TARGETS="bench_download" "$root/scripts/test.sh" -R '^$' >/dev/null

work=$(mktemp -d)
session="$work/session"
trap '"$root/tests/wine/session.sh" stop "$session"; kill $kit 2>/dev/null; rm -rf "$work"' EXIT
"$root/tests/wine/session.sh" start "$session"
. "$session/session.env"

head -c "$((size_mb * 1024 * 1024))" /dev/urandom > "$work/big.bin"
python3 "$root/tests/services/servicekit.py" --certs "$BUILD_DIR/testca" \
  --ready-file "$work/ready" & kit=$!
for _ in $(seq 100); do [ -f "$work/ready" ] && break; sleep 0.1; done
http=$(grep '^http=' "$work/ready" | cut -d= -f2)
https=$(grep '^https=' "$work/ready" | cut -d= -f2)
curl -s -X POST "http://127.0.0.1:$http/_kit/route?path=/big.zip&file=$work/big.bin" >/dev/null
url="https://127.0.0.1:$https/big.zip"

# Alternating rounds; the median of each side is compared, so a burst of
# load on a shared machine moves one round, not the figure.
ours_all=() curl_all=() peak=0
for round in $(seq "$ROUNDS"); do
  rm -f "$work/ours.bin" "$work/theirs.bin"
  line=$("$WINELOADER" "$BUILD_DIR/bench/download/bench_download.exe" "$url" "Z:$work/ours.bin" | tr -d '\r')
  ours_all+=("$(sed 's/.*seconds=\([0-9.]*\).*/\1/' <<< "$line")")
  p=$(sed 's/.*peak_working_set=\([0-9]*\).*/\1/' <<< "$line")
  [ "$p" -gt "$peak" ] && peak=$p
  cmp -s "$work/big.bin" "$work/ours.bin" || { echo "downloaded file differs" >&2; exit 1; }

  curl_all+=("$(curl -s --cacert "$BUILD_DIR/testca/ca.pem" -o "$work/theirs.bin" -w '%{time_total}' "$url")")
  cmp -s "$work/big.bin" "$work/theirs.bin" || { echo "curl's file differs" >&2; exit 1; }
done

python3 - "$size_mb" "$peak" "${ours_all[*]}" "${curl_all[*]}" <<'PY'
import statistics, sys
mb, peak = float(sys.argv[1]), int(sys.argv[2])
ours = statistics.median(float(x) for x in sys.argv[3].split())
theirs = statistics.median(float(x) for x in sys.argv[4].split())
print("rounds (s): DownloadFile %s; curl %s" % (sys.argv[3], sys.argv[4]))
print("DownloadFile (wine64): %.1f MB/s (median %.2f s)" % (mb / ours, ours))
print("curl CLI (native):     %.1f MB/s (median %.2f s)" % (mb / theirs, theirs))
print("ratio ours/curl:       %.2f" % ((mb / ours) / (mb / theirs)))
print("peak working set:      %.1f MB" % (peak / 1048576.0))
PY
