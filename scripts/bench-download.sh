#!/usr/bin/env bash
# Benchmark: DownloadFile (under Wine) against the curl command line tool,
# both fetching the same file in one run, from two HTTPS servers on
# loopback with the test CA's certificate: the Python service kit, and
# nginx, a native server that is not what the clients wait for.
# Usage: scripts/bench-download.sh [size in MB, default 512] [rounds, default 3]
# Environment: BENCH_TRACE=1 adds one DownloadFile run against nginx under
#   strace, counting what the time goes to: socket reads and their sizes, file
#   writes and their sizes, and round trips to the wine server.
# nginx: scripts/bench-nginx.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
size_mb=${1:-512}
ROUNDS=${2:-3}
SKIP_RELEASE=1 SKIP_NATIVE=1 BUILD_TARGETS="bench_download" "$root/scripts/test.sh" -R '^$' >/dev/null

command -v strace >/dev/null || [ "${BENCH_TRACE:-0}" != 1 ] || {
  echo "BENCH_TRACE=1 needs strace" >&2; exit 2; }

work=$(mktemp -d)
session="$work/session"
kit="" web=""
trap '"$root/tests/wine/session.sh" stop "$session"; [ -n "$kit" ] && kill $kit 2>/dev/null;
      [ -n "$web" ] && kill $web 2>/dev/null; rm -rf "$work"' EXIT
"$root/tests/wine/session.sh" start "$session"
. "$session/session.env"

mkdir -p "$work/files"
head -c "$((size_mb * 1024 * 1024))" /dev/urandom > "$work/files/big.zip"
python3 "$root/tests/services/servicekit.py" --certs "$BUILD_DIR/testca" \
  --ready-file "$work/ready" & kit=$!
for _ in $(seq 100); do [ -f "$work/ready" ] && break; sleep 0.1; done
http=$(grep '^http=' "$work/ready" | cut -d= -f2)
https=$(grep '^https=' "$work/ready" | cut -d= -f2)
curl -s -X POST "http://127.0.0.1:$http/_kit/route?path=/big.zip&file=$work/files/big.zip" >/dev/null

# One worker, as the clients use one connection; a free port from the system.
web_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
nginx=$("$root/scripts/bench-nginx.sh" "$work/nginx" <<EOF
  server {
    listen 127.0.0.1:$web_port ssl;
    ssl_certificate $BUILD_DIR/testca/server.pem;
    ssl_certificate_key $BUILD_DIR/testca/server.key;
    root $work/files;
  }
EOF
)
"$nginx" -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log" & web=$!
for _ in $(seq 50); do
  curl -s -o /dev/null --cacert "$BUILD_DIR/testca/ca.pem" -r 0-0 \
    "https://127.0.0.1:$web_port/big.zip" && break
  sleep 0.1
done

# Alternating rounds against one server; the median of each side is
# compared, so a burst of load on a shared machine moves one round, not the
# figure.
measure() {
  local label=$1 url=$2 ours_all=() curl_all=() peak=0 line p
  for _ in $(seq "$ROUNDS"); do
    rm -f "$work/ours.bin" "$work/theirs.bin"
    line=$("$WINELOADER" "$BUILD_DIR/bench/download/bench_download.exe" "$url" "Z:$work/ours.bin" | tr -d '\r')
    ours_all+=("$(sed 's/.*seconds=\([0-9.]*\).*/\1/' <<< "$line")")
    p=$(sed 's/.*peak_working_set=\([0-9]*\).*/\1/' <<< "$line")
    [ "$p" -gt "$peak" ] && peak=$p
    cmp -s "$work/files/big.zip" "$work/ours.bin" || { echo "downloaded file differs" >&2; exit 1; }

    curl_all+=("$(curl -s --cacert "$BUILD_DIR/testca/ca.pem" -o "$work/theirs.bin" -w '%{time_total}' "$url")")
    cmp -s "$work/files/big.zip" "$work/theirs.bin" || { echo "curl's file differs" >&2; exit 1; }
  done
  python3 - "$label" "$size_mb" "$peak" "${ours_all[*]}" "${curl_all[*]}" <<'PY'
import statistics, sys
label, mb, peak = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
ours = statistics.median(float(x) for x in sys.argv[4].split())
theirs = statistics.median(float(x) for x in sys.argv[5].split())
print("== %s" % label)
print("rounds (s): DownloadFile %s; curl %s" % (sys.argv[4], sys.argv[5]))
print("DownloadFile (wine64): %.1f MB/s (median %.2f s)" % (mb / ours, ours))
print("curl CLI (native):     %.1f MB/s (median %.2f s)" % (mb / theirs, theirs))
print("ratio ours/curl:       %.2f" % ((mb / ours) / (mb / theirs)))
print("peak working set:      %.1f MB" % (peak / 1048576.0))
PY
}

echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "service kit (Python)" "https://127.0.0.1:$https/big.zip"
measure "nginx" "https://127.0.0.1:$web_port/big.zip"
echo "machine load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

[ "${BENCH_TRACE:-0}" = 1 ] || exit 0
# Where one DownloadFile spends its calls: the client's system calls, and
# the wine server's, for one download from nginx.
"$root/scripts/bench-download-trace.sh" "$work" "https://127.0.0.1:$web_port/big.zip" "$size_mb"
