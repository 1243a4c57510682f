#!/usr/bin/env bash
# Installs what the native build needs when a fresh machine lacks it:
# clang with libFuzzer and the sanitizer runtimes, GoogleTest, zlib, pugixml,
# Ninja.
set -euo pipefail
missing=()
command -v clang++ >/dev/null || missing+=(clang)
[ -d /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux ] || missing+=(libclang-rt-14-dev)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -f /usr/include/zlib.h ] || missing+=(zlib1g-dev)
[ -f /usr/include/pugixml.hpp ] || missing+=(libpugixml-dev)
command -v ninja >/dev/null || missing+=(ninja-build)
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
