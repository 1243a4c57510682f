#!/usr/bin/env bash
# Makes the certificates the local services use, into the folder $1:
#   ca.pem                    the test CA (compiled into the test build)
#   server.pem/.key           127.0.0.1 and localhost, signed by the test CA
#   wronghost-server.pem/.key other.invalid, signed by the test CA
#   rogue-server.pem/.key     127.0.0.1, signed by a CA nobody trusts
# Existing certificates are kept, so a build's compiled-in CA stays valid.
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
[ -f server.pem ] && [ -f rogue-server.pem ] && [ -f wronghost-server.pem ] && exit 0

make_ca() {  # stem subject
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=$2" \
    -keyout "$1.key" -out "$1.pem" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
make_cert() {  # stem ca-stem cn san
  openssl req -newkey rsa:2048 -nodes -subj "/CN=$3" -keyout "$1.key" -out "$1.csr" 2>/dev/null
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$4" > "$1.ext"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial \
    -days 3650 -extfile "$1.ext" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr" "$1.ext"
}
make_ca ca "Corvanta Test CA"
make_ca rogue-ca "Untrusted Test CA"
make_cert server ca 127.0.0.1 "IP:127.0.0.1,DNS:localhost"
make_cert wronghost-server ca other.invalid "DNS:other.invalid"
make_cert rogue-server rogue-ca 127.0.0.1 "IP:127.0.0.1,DNS:localhost"
