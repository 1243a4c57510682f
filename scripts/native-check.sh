#!/usr/bin/env bash
# The platform-free core built natively with clang and run under
# AddressSanitizer + UndefinedBehaviorSanitizer (no Wine needed).
# With "i386": built as 32-bit x86 code and run under user-mode emulation,
# where sizes and pointers are 32 bits as in the release. LeakSanitizer stays
# off there: it stops the threads with ptrace, which the emulator does not
# offer, and spins.
# Usage: scripts/native-check.sh [i386]
# Environment: NATIVE_BUILD (build/native, build/native-i386), JOBS.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=${1:-}
JOBS=${JOBS:-$(nproc)}
"$root/scripts/native-tools.sh" $arch
config=()
leaks=1
if [ "$arch" = i386 ]; then
  NATIVE_BUILD=${NATIVE_BUILD:-$root/build/native-i386}
  config=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i386-linux-clang.cmake")
  leaks=0
fi
NATIVE_BUILD=${NATIVE_BUILD:-$root/build/native}
CC=clang CXX=clang++ cmake -S "$root/native" -B "$NATIVE_BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug "${config[@]}" >/dev/null
cmake --build "$NATIVE_BUILD" -j "$JOBS" --target core_tests >&2
ASAN_OPTIONS=detect_leaks=$leaks:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$NATIVE_BUILD/core_tests" --gtest_brief=1
