#!/usr/bin/env bash
# The platform-free core built natively with clang and run under
# AddressSanitizer + UndefinedBehaviorSanitizer (no Wine needed).
# Environment: NATIVE_BUILD (build/native), JOBS.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
NATIVE_BUILD=${NATIVE_BUILD:-$root/build/native}
JOBS=${JOBS:-$(nproc)}
"$root/scripts/native-tools.sh"
CC=clang CXX=clang++ cmake -S "$root/native" -B "$NATIVE_BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$NATIVE_BUILD" -j "$JOBS" --target core_tests >&2
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$NATIVE_BUILD/core_tests" --gtest_brief=1
