#!/usr/bin/env bash
# Builds every libFuzzer target of the platform-free core (tests/fuzz/*_fuzz.cpp,
# with ASan + UBSan) and runs each for the given seconds from its seed corpus
# (tests/fuzz/corpus/<target>, copied, never changed) with its dictionary
# (tests/fuzz/<target>.dict) when there is one. Prints each target's
# executions and coverage; exits non-zero on any crash, leak, time-out or
# sanitizer report, leaving the reproducer in build/fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per target, 20]
# Environment: FUZZ_BUILD (build/fuzz), JOBS.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
FUZZ_BUILD=${FUZZ_BUILD:-$root/build/fuzz}
JOBS=${JOBS:-$(nproc)}
set -e
"$root/scripts/native-tools.sh"
CC=clang CXX=clang++ cmake -S "$root/native" -B "$FUZZ_BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_FUZZ=ON >/dev/null
cmake --build "$FUZZ_BUILD" -j "$JOBS" >&2
set +e

findings="$FUZZ_BUILD/findings"
mkdir -p "$findings"
status=0
total=0
for source in "$root"/tests/fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  name=${target%_fuzz}
  work="$FUZZ_BUILD/corpus/$name"
  rm -rf "$work"
  mkdir -p "$work"
  [ -d "$root/tests/fuzz/corpus/$name" ] && cp "$root/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null
  dict=()
  [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
  log="$FUZZ_BUILD/$name.log"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$FUZZ_BUILD/$target" "$work" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
    >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  total=$((total + ${runs:-0}))
  if [ $rc -ne 0 ]; then
    status=1
    printf '%-20s FAILED (exit %d): see %s and %s\n' "$name" "$rc" "$log" "$findings"
    grep -m3 -E 'ERROR|runtime error|deadly signal|timeout' "$log" | sed 's/^/    /'
  else
    printf '%-20s %12s executions  coverage %s\n' "$name" "${runs:-?}" "${cov:-?}"
  fi
done
echo "total executions: $total"
exit $status
