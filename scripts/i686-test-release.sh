#!/usr/bin/env bash
# The 32-bit release installer built as scripts/release.sh builds it, but
# with the loopback service hosts and the test CA of the x86_64 test build,
# so that the tests labelled "i686" can run it against the local services.
# Usage: i686-test-release.sh <test build dir> <port base>
# Prints the exe's path.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1 base=$2
mapfile -t hosts < <("$root/scripts/loopback-hosts.sh" "$base" "$build/testca/ca.pem")
RELEASE_DIR="$build/release-i686" "$root/scripts/release.sh" "${hosts[@]}" | sed -n 1p
