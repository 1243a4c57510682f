#!/usr/bin/env bash
# Installs what the native build needs when a fresh machine lacks it:
# clang with libFuzzer and the sanitizer runtimes, GoogleTest, zlib, pugixml,
# Ninja. With "i386": also their 32-bit x86 builds (Debian's multiarch
# packages) and the emulation that runs 32-bit programs here.
# Usage: scripts/native-tools.sh [i386]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=${1:-}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
missing=()
command -v clang++ >/dev/null || missing+=(clang)
[ -d /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux ] || missing+=(libclang-rt-14-dev)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -f /usr/include/zlib.h ] || missing+=(zlib1g-dev)
[ -f /usr/include/pugixml.hpp ] || missing+=(libpugixml-dev)
command -v ninja >/dev/null || missing+=(ninja-build)
if [ "$arch" = i386 ]; then
  "$root/scripts/i686-emulation.sh"
  for p in libc6-dev libstdc++-12-dev libgcc-12-dev zlib1g-dev libpugixml-dev libgtest-dev; do
    dpkg-query -W -f='${Status}' "$p:i386" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p:i386")
  done
fi
[ ${#missing[@]} -eq 0 ] && exit 0
$sudo apt-get update -qq >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >&2
