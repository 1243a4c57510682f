#!/usr/bin/env bash
# Builds the release into $1 (a folder other than the first release's),
# signed with the test CA's code-signing certificate from $2.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
again=$1 certs=$2
rm -rf "$again"
RELEASE_DIR="$again" CORVANTA_SIGN_CERT="$certs/signing.pem" CORVANTA_SIGN_KEY="$certs/signing.key" \
  JOBS="${JOBS:-2}" "$root/scripts/release.sh" > "$again.out"
cat "$again.out"
grep -qx 'signed yes' "$again.out"
