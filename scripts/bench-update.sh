#!/usr/bin/env bash
# Update benchmark (not a test): the installer under Wine updating an
# installation of archive A to archive B (bench/update/make_archives.py:
# about 200 MB and 2,000 entries; B has 5 % of them changed, a few added and
# removed), against a whole download of B (/FULL) over the same installation,
# from nginx on loopback over a line of BENCH_RATE and unthrottled; then a
# repair (B over an intact installation of B). Prints, side by side, the
# bytes nginx sent, the requests, the wall time of each installer run, and
# each goal with PASS or FAIL. An installer without /FULL exits 2 on it: that
# column then says "switch refused" and the time goals have no ratio.
# The line is bench/update/line_relay.py in front of nginx, one rate shared
# by all connections: nginx's own limit_rate restarts with every request and
# lets a run of small range requests through faster than the line would.
# Each measured run starts from a fresh installation of A made by the
# installer itself (so the folder, its times and attributes, the registry and
# the shortcuts are what a real installation leaves); the whole download and
# the update find the installed files equally warm in the page cache.
# Usage: scripts/bench-update.sh
# Environment: BUILD_DIR (build/tests), PORT_BASE (the one BUILD_DIR was
#   configured with, else 27810: the installer's compiled-in service ports;
#   do not run it beside ctest in the same build), BENCH_WORK
#   (/tmp/corvanta-bench-update: the archives, made once per seed, and each
#   run's log and access-log lines), BENCH_SEED (28), BENCH_RATE (bytes per
#   second of the line: 10000000, an 80 Mbit/s line), BENCH_ROUNDS (3: each
#   run that many times, the median time reported).
# Exits non-zero only when it cannot measure; goals that are not met are
# printed as FAIL.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
configured=$(sed -n 's/^CORVANTA_TEST_PORT_BASE:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null || true)
PORT_BASE=${PORT_BASE:-${configured:-27810}}
BENCH_WORK=${BENCH_WORK:-/tmp/corvanta-bench-update}
BENCH_SEED=${BENCH_SEED:-28}
BENCH_RATE=${BENCH_RATE:-10000000}
BENCH_ROUNDS=${BENCH_ROUNDS:-3}
# Versions the version service names for A and B.
VERSION_A=1.0.0
VERSION_B=2.0.0
# After the installer exits, nginx may still be writing its last lines.
LOG_SETTLE_SECONDS=0.5
REFUSED_SWITCH_EXIT=2

BUILD_DIR="$BUILD_DIR" PORT_BASE="$PORT_BASE" SKIP_RELEASE=1 SKIP_NATIVE=1 SKIP_I686=1 \
  BUILD_TARGETS="CorvantaTransferSetup product_archive" "$root/scripts/test.sh" -R '^$' >/dev/null
setup="$BUILD_DIR/ui/CorvantaTransferSetup.exe"
product_exe="$BUILD_DIR/product/Corvanta Chatrion Transfer.exe"
figures="$root/bench/update/update_figures.py"
download_port=$((PORT_BASE + 1))

# The archives, made once for this seed, generator and product executable.
generator="$root/bench/update/make_archives.py"
key=$(cat "$generator" "$product_exe" | sha256sum | cut -c1-12)
archives="$BENCH_WORK/archives/$BENCH_SEED-$key"
if [ ! -f "$archives/B.zip" ]; then
  rm -rf "$BENCH_WORK/archives"
  mkdir -p "$archives"
  python3 "$generator" --seed "$BENCH_SEED" --exe "$product_exe" "$archives/A.zip" "$archives/B.zip"
fi

work="$BENCH_WORK/run"
runs="$work/runs"
session="$BENCH_WORK/session"
kit="" web="" line=""
stop_servers() {
  local pid
  for pid in $web $line; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  web="" line=""
}
cleanup() {
  "$root/tests/wine/session.sh" stop "$session" || true
  stop_servers
  [ -z "$kit" ] || kill "$kit" 2>/dev/null || true
}
trap cleanup EXIT
rm -rf "$work"
mkdir -p "$runs" "$work/files/products"
ln -s "$archives/A.zip" "$work/files/products/v$VERSION_A.zip"
ln -s "$archives/B.zip" "$work/files/products/v$VERSION_B.zip"
"$root/tests/wine/session.sh" start "$session"
# shellcheck disable=SC1091
. "$session/session.env"

# The version service: the service kit's plain listener on the port the
# build names.
python3 "$root/tests/services/servicekit.py" --certs "$BUILD_DIR/testca" --http "$PORT_BASE" \
  --ready-file "$work/kit-ready" & kit=$!
for _ in $(seq 100); do [ -f "$work/kit-ready" ] && break; sleep 0.1; done
[ -f "$work/kit-ready" ] || { echo "the version service did not start on port $PORT_BASE" >&2; exit 1; }

# The download server and the telemetry: nginx, on the download port the
# build names, or behind the line relay on a port of its own.
access_log="$work/archive-requests.log"
touch "$access_log"
ok_answer='{"code":0,"msg":"ok"}'
server_lines() {  # port
  cat <<EOF
  log_format bench '\$status\t\$body_bytes_sent\t\$request_method\t\$uri\t\$http_range\t\$http_if_range\t\$connection\t\$request_time';
  server {
    listen 127.0.0.1:$1 ssl;
    ssl_certificate $BUILD_DIR/testca/server.pem;
    ssl_certificate_key $BUILD_DIR/testca/server.key;
    location /products/ {
      root $work/files;
      access_log $access_log bench;
    }
    location = /install_start { return 200 '$ok_answer'; }
    location = /install_end { return 200 '$ok_answer'; }
  }
EOF
}
behind_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
server_lines "$download_port" | "$root/scripts/bench-nginx.sh" "$work/nginx/direct" >/dev/null
nginx=$(server_lines "$behind_port" | "$root/scripts/bench-nginx.sh" "$work/nginx/behind")

current_line=""
# The line the next runs download over: "none" (nginx itself on the
# download port) or a rate in bytes per second (the relay in front of it).
use_line() {  # none|rate
  [ "$current_line" != "$1" ] || return 0
  stop_servers
  local conf="$work/nginx/direct"
  [ "$1" = none ] || conf="$work/nginx/behind"
  "$nginx" -p "$conf" -c "$conf/nginx.conf" -e "$conf/logs/error.log" & web=$!
  if [ "$1" != none ]; then
    python3 "$root/bench/update/line_relay.py" "$download_port" "$behind_port" "$1" & line=$!
  fi
  local ready=""
  for _ in $(seq 100); do
    if curl -sf -o /dev/null --cacert "$BUILD_DIR/testca/ca.pem" \
        "https://127.0.0.1:$download_port/install_start"; then
      ready=1
      break
    fi
    sleep 0.1
  done
  [ -n "$ready" ] || { echo "the download server did not start on port $download_port" >&2; exit 1; }
  current_line=$1
}

base_folder='C:\bench-update'
product_folder="$WINEPREFIX/drive_c/bench-update/Corvanta Chatrion Transfer"
setup_log="$WINEPREFIX/drive_c/bench-update/setup.log"
mkdir -p "$WINEPREFIX/drive_c/bench-update"

serve() {  # archive path on the download server, version
  curl -sf -X POST "http://127.0.0.1:$PORT_BASE/_kit/route?path=/getversion" --data-binary \
    "{\"code\":0,\"durl\":\"https://127.0.0.1:$download_port$1\",\"newver\":\"$2\"}" >/dev/null
}

# One silent installer run with the given switches: its exit code, wall
# time, installer log and the access-log lines of its requests in runs/.
run_installer() {  # name, switches...
  local name=$1 before start end code size
  shift
  before=$(stat -c %s "$access_log")
  rm -f "$setup_log"
  start=$(date +%s%N)
  code=0
  "$WINELOADER" "$setup" /S "$@" "/LOG=$base_folder\\setup.log" "/D=$base_folder" >/dev/null 2>&1 || code=$?
  end=$(date +%s%N)
  size=-1
  while [ "$size" != "$(stat -c %s "$access_log")" ]; do
    size=$(stat -c %s "$access_log")
    sleep "$LOG_SETTLE_SECONDS"
  done
  tail -c +"$((before + 1))" "$access_log" > "$runs/$name.access"
  echo "exit=$code seconds=$(python3 -c "print(($end - $start) / 1e9)")" > "$runs/$name.result"
  [ ! -f "$setup_log" ] || cp "$setup_log" "$runs/$name.log"
  echo "$code"
}

installed=none installs=0
# Installs A (or B) unless it is installed as the last run left it.
ensure_installed() {  # A|B
  [ "$installed" != "$1" ] || return 0
  local version=$VERSION_A code name
  [ "$1" = A ] || version=$VERSION_B
  installs=$((installs + 1))
  name="install-$1.$installs"
  use_line none
  serve "/products/v$version.zip" "$version"
  code=$(run_installer "$name")
  if [ "$code" != 0 ] || ! python3 "$figures" verify "$archives/$1.zip" "$product_folder" \
      > "$runs/$name.verify"; then
    echo "installing $1 failed (exit $code): $(cat "$runs/$name.verify" 2>/dev/null)" >&2
    exit 1
  fi
  installed=$1
}

# One measured run: B over the given line, over an installation of A or B.
measure() {  # name, installed (A|B), line (none|rate), switches...
  local name=$1 code
  ensure_installed "$2"
  use_line "$3"
  shift 3
  serve "/products/v$VERSION_B.zip" "$VERSION_B"
  echo "$name ..." >&2
  code=$(run_installer "$name" "$@")
  if [ "$code" = "$REFUSED_SWITCH_EXIT" ] && [ ! -s "$runs/$name.access" ]; then
    return 0  # a command line it does not understand changes nothing
  fi
  installed=unknown
  if [ "$code" = 0 ]; then
    python3 "$figures" verify "$archives/B.zip" "$product_folder" > "$runs/$name.verify" || true
    [ "$(cat "$runs/$name.verify")" != ok ] || installed=B
  fi
}

echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$BENCH_ROUNDS"); do
  measure "throttled-full.$round" A "$BENCH_RATE" /FULL
  measure "throttled-update.$round" A "$BENCH_RATE"
  measure "full.$round" A none /FULL
  measure "update.$round" A none
  measure "repair.$round" B none
done
echo "machine load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "line: $BENCH_RATE bytes/s shared by all connections; runs' logs: $runs"
echo
python3 "$figures" report "$archives/A.zip" "$archives/B.zip" "$runs" "$BENCH_RATE"
