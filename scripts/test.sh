#!/usr/bin/env bash
# Builds everything that is missing and runs every test:
#   dependencies (scripts/deps.sh, cached), the test CA, the x86_64 test build
#   with loopback service hosts, the i686 release build (must compile), ctest.
# Environment: BUILD_DIR (build/tests), RELEASE_DIR (build/release),
#   PORT_BASE (47810), SKIP_RELEASE=1, JOBS; extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
RELEASE_DIR=${RELEASE_DIR:-$root/build/release}
PORT_BASE=${PORT_BASE:-47810}
JOBS=${JOBS:-$(nproc)}

arches=(x86_64)
[ "${SKIP_RELEASE:-0}" = 1 ] || arches+=(i686)
while read -r arch prefix; do
  declare "PREFIX_$arch=$prefix"
done < <("$root/scripts/deps.sh" "${arches[@]}")

"$root/tests/services/make-test-ca.sh" "$BUILD_DIR/testca"
h="127.0.0.1"
cmake -S "$root" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" \
  -DCORVANTA_DEPS_PREFIX="$PREFIX_x86_64" -DCORVANTA_BUILD_TESTS=ON \
  -DCORVANTA_TEST_PORT_BASE="$PORT_BASE" \
  -DCORVANTA_VERSION_SERVICE_HOST="$h:$PORT_BASE" \
  -DCORVANTA_TELEMETRY_HOST="$h:$((PORT_BASE + 1))" \
  -DCORVANTA_PUBLISHER_SITE_HOST="$h:$((PORT_BASE + 1))" \
  -DCORVANTA_DOWNLOAD_HOST="$h:$((PORT_BASE + 1))" \
  -DCORVANTA_CA_BUNDLE="$BUILD_DIR/testca/ca.pem" >/dev/null
# BUILD_TARGETS limits the test build to some targets (work in progress elsewhere).
cmake --build "$BUILD_DIR" -j "$JOBS" ${BUILD_TARGETS:+--target $BUILD_TARGETS}

if [ "${SKIP_RELEASE:-0}" != 1 ]; then
  cmake -S "$root" -B "$RELEASE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
    -DCORVANTA_DEPS_PREFIX="$PREFIX_i686" >/dev/null
  cmake --build "$RELEASE_DIR" -j "$JOBS"
fi

cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" "$@"
