#!/usr/bin/env bash
# Builds every libFuzzer target of the platform-free core (tests/fuzz/*_fuzz.cpp,
# with ASan + UBSan) and runs each for the given seconds from its seed corpus
# (tests/fuzz/corpus/<target>, copied, never changed) with its dictionary
# (tests/fuzz/<target>.dict) when there is one. Prints each target's
# executions and coverage; exits non-zero on any crash, leak, time-out or
# sanitizer report, leaving the reproducer in build/fuzz/findings/.
# 0 seconds: one pass over the corpus, no new inputs. With "i386": the
# targets as 32-bit x86 code under user-mode emulation, without
# LeakSanitizer (see scripts/native-check.sh), in build/fuzz-i386.
# Usage: scripts/fuzz.sh [seconds per target, 20] [i386]
# Environment: FUZZ_BUILD (build/fuzz), JOBS.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
arch=${2:-}
JOBS=${JOBS:-$(nproc)}
config=()
leaks=1
if [ "$arch" = i386 ]; then
  FUZZ_BUILD=${FUZZ_BUILD:-$root/build/fuzz-i386}
  config=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i386-linux-clang.cmake")
  leaks=0
fi
FUZZ_BUILD=${FUZZ_BUILD:-$root/build/fuzz}
length=(-max_total_time="$seconds")
[ "$seconds" -gt 0 ] || length=(-runs=0)
shopt -s nullglob
set -e
"$root/scripts/native-tools.sh" $arch
CC=clang CXX=clang++ cmake -S "$root/native" -B "$FUZZ_BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_FUZZ=ON "${config[@]}" >/dev/null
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
  # A single pass names the seeds one by one: a 32-bit libFuzzer cannot list
  # a folder under emulation, where readdir meets the host's 64-bit offsets.
  inputs=("$work")
  [ "$seconds" -gt 0 ] || inputs=("$work"/*)
  log="$FUZZ_BUILD/$name.log"
  ASAN_OPTIONS=detect_leaks=$leaks UBSAN_OPTIONS=print_stacktrace=1 \
    "$FUZZ_BUILD/$target" "${inputs[@]}" "${dict[@]}" "${length[@]}" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
    >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$(grep -c '^Executed ' "$log")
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
