#!/usr/bin/env bash
# Configures an x86_64 build whose service hosts are loopback addresses on
# fixed ports and whose only trust anchor is a CA made for it.
# Usage: configure-loopback.sh <build dir> <port base> [extra cmake args]
# Prints nothing; the CA lands in <build dir>/testca.
# Environment: CORVANTA_DEPS_PREFIX (dependencies already built elsewhere;
#   default: scripts/deps.sh builds or finds them in its cache).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1 base=$2
shift 2
if [ -n "${CORVANTA_DEPS_PREFIX:-}" ]; then
  prefix=$CORVANTA_DEPS_PREFIX
else
  deps=$("$root/scripts/deps.sh" x86_64)
  prefix=${deps#* }
fi
"$root/tests/services/make-test-ca.sh" "$build/testca"
mapfile -t hosts < <("$root/scripts/loopback-hosts.sh" "$base" "$build/testca/ca.pem")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" \
  -DCORVANTA_DEPS_PREFIX="$prefix" \
  -DCORVANTA_TEST_PORT_BASE="$base" \
  "${hosts[@]}" --no-warn-unused-cli "$@" >/dev/null
