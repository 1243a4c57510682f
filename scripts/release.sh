#!/usr/bin/env bash
# The release: the 32-bit installer with the real service hosts (the CMake
# defaults, or CORVANTA_* variables passed as -D arguments) and the Windows
# certificate store as trust anchors.
#
# The build is reproducible: the same commit built in any folder gives the
# same unsigned bytes, whose SHA-256 this script prints.
#
# Signing (Authenticode, SHA-256, by osslsigncode) happens when both of these
# name files; otherwise the exe stays unsigned and the script says so:
#   CORVANTA_SIGN_CERT            PEM certificate (with its chain)
#   CORVANTA_SIGN_KEY             PEM private key
#   CORVANTA_SIGN_KEY_PASS        its pass phrase, if any
#   CORVANTA_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamp server, if any
#
# Usage: scripts/release.sh [-DCORVANTA_DOWNLOAD_HOST=... ...]
# Prints on stdout: the path of the exe to publish (stripped, signed when
# signing was asked for), then "sha256-unsigned <hex>", then "signed yes" or
# "signed no".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RELEASE_DIR=${RELEASE_DIR:-$root/build/release}
PRODUCT_NAME="Corvanta Chatrion Transfer Setup"
PRODUCT_URL="https://www.corvanta.com"

deps=$("$root/scripts/deps.sh" i686)
prefix=${deps#* }
# A fixed date for anything dated during the build: the commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH

cmake -S "$root" -B "$RELEASE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
  -DCORVANTA_DEPS_PREFIX="$prefix" "$@" >/dev/null
cmake --build "$RELEASE_DIR" -j "${JOBS:-$(nproc)}" >&2

unsigned="$RELEASE_DIR/CorvantaTransferSetup-unsigned.exe"
exe="$RELEASE_DIR/CorvantaTransferSetup.exe"
i686-w64-mingw32-strip -o "$unsigned" "$RELEASE_DIR/ui/CorvantaTransferSetup.exe"
rm -f "$exe"

if [ -n "${CORVANTA_SIGN_CERT:-}" ] && [ -n "${CORVANTA_SIGN_KEY:-}" ]; then
  sign=(osslsigncode sign -h sha256 -certs "$CORVANTA_SIGN_CERT" -key "$CORVANTA_SIGN_KEY"
    -n "$PRODUCT_NAME" -i "$PRODUCT_URL")
  [ -z "${CORVANTA_SIGN_KEY_PASS:-}" ] || sign+=(-pass "$CORVANTA_SIGN_KEY_PASS")
  [ -z "${CORVANTA_SIGN_TIMESTAMP_URL:-}" ] || sign+=(-ts "$CORVANTA_SIGN_TIMESTAMP_URL")
  "${sign[@]}" -in "$unsigned" -out "$exe" >&2
  signed=yes
else
  cp "$unsigned" "$exe"
  signed=no
  echo "release: the exe is NOT signed (set CORVANTA_SIGN_CERT and CORVANTA_SIGN_KEY to sign it);" \
    "Windows will warn about or block it when downloaded" >&2
fi

echo "$exe"
echo "sha256-unsigned $(sha256sum "$unsigned" | cut -d' ' -f1)"
echo "signed $signed"
