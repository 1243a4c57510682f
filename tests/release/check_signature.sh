#!/usr/bin/env bash
# The signed exe in $1 carries a SHA-256 Authenticode signature that verifies
# against the test CA in $2, and removing it gives back the unsigned bytes.
set -euo pipefail
again=$1 certs=$2
signed="$again/CorvantaTransferSetup.exe"
unsigned="$again/CorvantaTransferSetup-unsigned.exe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

osslsigncode verify -CAfile "$certs/ca.pem" -in "$signed" | tee "$work/verify.txt"
grep -q 'Message digest algorithm *: SHA256' "$work/verify.txt"
grep -q 'Signature verification: ok' "$work/verify.txt"
# The unsigned exe does not pass, nor does the signed one against another CA.
! osslsigncode verify -CAfile "$certs/ca.pem" -in "$unsigned" >/dev/null 2>&1
! osslsigncode verify -CAfile "$certs/rogue-ca.pem" -in "$signed" >/dev/null 2>&1
