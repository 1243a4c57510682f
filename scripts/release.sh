#!/usr/bin/env bash
# The release: the 32-bit installer with the real service hosts (the CMake
# defaults, or CORVANTA_* variables passed as -D arguments) and the Windows
# certificate store as trust anchors. Prints the path of the stripped exe.
# Usage: scripts/release.sh [-DCORVANTA_DOWNLOAD_HOST=... ...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RELEASE_DIR=${RELEASE_DIR:-$root/build/release}
read -r _ prefix < <("$root/scripts/deps.sh" i686)
cmake -S "$root" -B "$RELEASE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
  -DCORVANTA_DEPS_PREFIX="$prefix" "$@" >/dev/null
cmake --build "$RELEASE_DIR" -j "${JOBS:-$(nproc)}" >&2
exe="$RELEASE_DIR/ui/CorvantaTransferSetup.exe"
i686-w64-mingw32-strip -o "$RELEASE_DIR/CorvantaTransferSetup.exe" "$exe"
echo "$RELEASE_DIR/CorvantaTransferSetup.exe"
