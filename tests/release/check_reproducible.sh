#!/usr/bin/env bash
# The unsigned exe rebuilt in $1 has the same bytes as the first release
# (RELEASE_DIR, default build/release).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
again=$1
first=${RELEASE_DIR:-$root/build/release}
a="$first/CorvantaTransferSetup-unsigned.exe"
b="$again/CorvantaTransferSetup-unsigned.exe"
[ -f "$a" ] || { echo "no first release at $a" >&2; exit 1; }
sha256sum "$a" "$b"
if ! cmp "$a" "$b"; then
  echo "the two builds differ; first differing bytes:" >&2
  cmp -l "$a" "$b" | head -n 20 >&2
  exit 1
fi
# Neither names a folder of the machine that built it.
for exe in "$a" "$b"; do
  if grep -a -q -F -e "$root" -e "$HOME/" -e "$first" -e "$again" "$exe"; then
    echo "$exe names a build-machine folder" >&2
    exit 1
  fi
done
