#!/usr/bin/env bash
# ctest's emulator: runs one Windows test exe under wine64 in the shared
# session, with its own local service kit. CORVANTA_KIT_PORTS="h s r w" asks
# for fixed ports (the compiled-in service hosts point at them); otherwise the
# kit picks free ports. The ports reach the test as CORVANTA_KIT_*_PORT.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
session=${CORVANTA_TEST_SESSION:?}
# shellcheck disable=SC1091
. "$session/session.env"
OUTPUT_POLL_SECONDS=0.1

ready=$(mktemp -u "$session/kit.XXXXXX")
read -r p_http p_https p_rogue p_wrong <<< "${CORVANTA_KIT_PORTS:-0 0 0 0}"
python3 "$here/../services/servicekit.py" --certs "${CORVANTA_TEST_CERTS:-$session/../testca}" \
  --http "$p_http" --https "$p_https" --rogue "$p_rogue" --wronghost "$p_wrong" \
  --ready-file "$ready" &
kit=$!
for _ in $(seq 200); do [ -f "$ready" ] && break; sleep 0.05; done
if [ ! -f "$ready" ]; then
  echo "service kit did not start" >&2
  kill "$kit" 2>/dev/null
  exit 1
fi
while IFS== read -r name port; do
  export "CORVANTA_KIT_$(echo "$name" | tr a-z A-Z)_PORT=$port"
done < "$ready"
rm -f "$ready"

# The test's output goes through a file: a Wine process it starts may outlive
# it (the desktop process, when this test's window was the first since the
# desktop ended) and would hold ctest's pipe open, so ctest would wait for
# that process instead of the test.
out=$(mktemp "$session/output.XXXXXX")
"$WINELOADER" "$@" > "$out" 2>&1 &
test_pid=$!
tail -s "$OUTPUT_POLL_SECONDS" -n +1 -f --pid="$test_pid" "$out"
wait "$test_pid"
rc=$?
rm -f "$out"
kill "$kit" 2>/dev/null
wait "$kit" 2>/dev/null
exit $rc
