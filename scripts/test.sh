#!/usr/bin/env bash
# Builds everything that is missing and runs every test:
#   dependencies (scripts/deps.sh, cached; the release's build beside the
#   test build's), the x86_64 test build with loopback service hosts and a
#   test CA, the i686 release build (it must compile), then ctest. Among the
#   tests, the release is built a second time in another folder, signed with
#   a test certificate, and compared, and the 32-bit release built with the
#   test hosts runs under user-mode emulation (label "i686"). Last, the
#   platform-free core natively: unit tests under ASan/UBSan, then each fuzz
#   target for a short while; then the same as 32-bit code under emulation,
#   the fuzz targets over their corpora only.
# Environment: BUILD_DIR (build/tests), PORT_BASE (27810: below the range the
#   system hands out to outgoing connections, so none of those can hold it),
#   SKIP_RELEASE=1 (also leaves out the tests labelled "release"),
#   BUILD_TARGETS (limit the test build), JOBS, SKIP_NATIVE=1 (skip the native
#   checks), FUZZ_SECONDS (per fuzz target, 20), SKIP_I686=1 (no emulation:
#   leaves out the tests labelled "i686" and the 32-bit native checks); extra
#   arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
PORT_BASE=${PORT_BASE:-27810}
JOBS=${JOBS:-$(nproc)}

release_deps=""
if [ "${SKIP_RELEASE:-0}" != 1 ]; then
  # The release's dependencies build beside the test build's: each leaves a
  # core idle for minutes in its configure steps.
  "$root/scripts/deps.sh" i686 >/dev/null &
  release_deps=$!
fi
"$root/scripts/configure-loopback.sh" "$BUILD_DIR" "$PORT_BASE" -DCORVANTA_BUILD_TESTS=ON
cmake --build "$BUILD_DIR" -j "$JOBS" ${BUILD_TARGETS:+--target $BUILD_TARGETS}

skipped=()
if [ -n "$release_deps" ]; then
  wait "$release_deps"
  "$root/scripts/release.sh" >/dev/null
else
  skipped+=(release)
fi
# Before the Wine session starts: its prefix gets its 32-bit half only when
# 32-bit programs can run.
if [ "${SKIP_I686:-0}" != 1 ]; then
  "$root/scripts/i686-emulation.sh"
  "$root/scripts/i686-test-release.sh" "$BUILD_DIR" "$PORT_BASE" >/dev/null
else
  skipped+=(i686)
fi
skip=()
[ ${#skipped[@]} -eq 0 ] || skip=(-LE "$(IFS='|'; echo "${skipped[*]}")")

(cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS" "${skip[@]}" "$@")

if [ "${SKIP_NATIVE:-0}" != 1 ]; then
  "$root/scripts/native-check.sh"
  "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-20}"
  if [ "${SKIP_I686:-0}" != 1 ]; then
    "$root/scripts/native-check.sh" i386
    "$root/scripts/fuzz.sh" 0 i386
  fi
fi
