#!/usr/bin/env bash
# Builds everything that is missing and runs every test:
#   dependencies (scripts/deps.sh, cached), the x86_64 test build with
#   loopback service hosts and a test CA, the i686 release build (it must
#   compile), then ctest. Among the tests, the release is built a second time
#   in another folder, signed with a test certificate, and compared.
# Environment: BUILD_DIR (build/tests), PORT_BASE (47810), SKIP_RELEASE=1,
#   BUILD_TARGETS (limit the test build), JOBS; extra arguments go to ctest.
#   SKIP_RELEASE=1 also leaves out the tests labelled "release".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
PORT_BASE=${PORT_BASE:-47810}
JOBS=${JOBS:-$(nproc)}

"$root/scripts/configure-loopback.sh" "$BUILD_DIR" "$PORT_BASE" -DCORVANTA_BUILD_TESTS=ON
cmake --build "$BUILD_DIR" -j "$JOBS" ${BUILD_TARGETS:+--target $BUILD_TARGETS}

skip=()
if [ "${SKIP_RELEASE:-0}" != 1 ]; then
  "$root/scripts/release.sh" >/dev/null
else
  skip=(-LE release)
fi

cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" "${skip[@]}" "$@"
