#!/usr/bin/env bash
# A session of its own (session.sh start), left idle for longer than a
# wineserver without -p stays after its last program: the session's server
# must still run, serve the next program, and be the prefix's only server.
# Usage: keeps_server_test.sh <scratch session dir>
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=$1
# Wine's server ends about 3 s after its last program unless persistent.
IDLE_SECONDS=8
trap '"$here/session.sh" stop "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$here/session.sh" start "$dir" || fail "the session did not start"
# shellcheck disable=SC1091
. "$dir/session.env"
pid=$(cat "$dir/wineserver.pid") || fail "no server process id recorded"
kill -0 "$pid" 2>/dev/null || fail "the server is not running after the start"
# The session's resident program would keep any server up: end it, so that
# the server is left with no program at all.
kill -- "-$(cat "$dir/resident.pid")" 2>/dev/null || fail "no resident program to end"
sleep "$IDLE_SECONDS"
kill -0 "$pid" 2>/dev/null || fail "the server ended during $IDLE_SECONDS s without programs"
[ "$("$WINELOADER" cmd /c echo ok 2>/dev/null | tr -d '\r')" = ok ] || fail "a program did not run"
kill -0 "$pid" 2>/dev/null || fail "the server ended after a program"
# A second server for the prefix refuses to start while the first one runs.
"$WINESERVER" -p >/dev/null 2>&1 && fail "another server could start: the session's is not the prefix's server"
echo "ok: server $pid stayed up through $IDLE_SECONDS s idle and served the next program"
