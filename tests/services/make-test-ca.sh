#!/usr/bin/env bash
# Makes the certificates the local services use, into the folder $1:
#   ca.pem                    the test CA (compiled into the test build)
#   server.pem/.key           127.0.0.1 and localhost, signed by the test CA
#   wronghost-server.pem/.key other.invalid, signed by the test CA
#   rogue-server.pem/.key     127.0.0.1, signed by a CA nobody trusts
#   ecdsa-server.pem/.key     127.0.0.1 with a P-256 key, signed by the test CA
#   expired-server.pem/.key   127.0.0.1, signed by the test CA, expired in 2021
#   signing.pem/.key          a code-signing certificate of the test CA
# Existing certificates are kept (a build's compiled-in CA stays valid); only
# missing ones are made.
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"

make_ca() {  # stem subject
  [ -f "$1.pem" ] && return 0
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=$2" \
    -keyout "$1.key" -out "$1.pem" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
# stem ca-stem cn extensions key-algorithm-options...
make_cert() {
  [ -f "$1.pem" ] && return 0
  local stem=$1 ca=$2 cn=$3 ext=$4
  shift 4
  openssl req -newkey "$@" -nodes -subj "/CN=$cn" -keyout "$stem.key" -out "$stem.csr" 2>/dev/null
  printf '%b' "$ext" > "$stem.ext"
  openssl x509 -req -in "$stem.csr" -CA "$ca.pem" -CAkey "$ca.key" -CAcreateserial \
    -days 3650 -extfile "$stem.ext" -out "$stem.pem" 2>/dev/null
  rm -f "$stem.csr" "$stem.ext"
}
# A certificate whose validity ended long ago: `openssl ca` takes explicit dates.
make_expired_cert() {  # stem ca-stem san
  [ -f "$1.pem" ] && return 0
  local stem=$1 ca=$2 work
  work=$(mktemp -d)
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$stem.key" \
    -out "$work/req.csr" 2>/dev/null
  : > "$work/index.txt"
  cat > "$work/ca.cnf" <<CNF
[ca]
default_ca = test
[test]
database = $work/index.txt
new_certs_dir = $work
serial = $work/serial
default_md = sha256
policy = any
copy_extensions = none
[any]
commonName = supplied
[server]
subjectAltName = $3
basicConstraints = CA:FALSE
extendedKeyUsage = serverAuth
CNF
  echo 01 > "$work/serial"
  openssl ca -batch -config "$work/ca.cnf" -cert "$ca.pem" -keyfile "$ca.key" \
    -extensions server -startdate 20200101000000Z -enddate 20210101000000Z \
    -in "$work/req.csr" -out "$stem.pem" -notext 2>/dev/null
  rm -rf "$work"
}

server_ext='subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n'
make_ca ca "Corvanta Test CA"
make_ca rogue-ca "Untrusted Test CA"
make_cert server ca 127.0.0.1 "$server_ext" rsa:2048
make_cert wronghost-server ca other.invalid \
  'subjectAltName=DNS:other.invalid\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' rsa:2048
make_cert rogue-server rogue-ca 127.0.0.1 "$server_ext" rsa:2048
make_cert ecdsa-server ca 127.0.0.1 "$server_ext" ec -pkeyopt ec_paramgen_curve:P-256
make_expired_cert expired-server ca "IP:127.0.0.1,DNS:localhost"
make_cert signing ca "Corvanta Test Code Signing" \
  'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' rsa:2048
