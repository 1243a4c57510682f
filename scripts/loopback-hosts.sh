#!/usr/bin/env bash
# Prints, one a line, the CMake arguments that point the compiled-in service
# hosts at loopback addresses on fixed ports and make the build's CA the only
# trust anchor: the version service on <port base>, the rest on the next port.
# Usage: loopback-hosts.sh <port base> <CA file>
set -euo pipefail
base=$1 ca=$2
h="127.0.0.1"
printf '%s\n' \
  "-DCORVANTA_VERSION_SERVICE_HOST=$h:$base" \
  "-DCORVANTA_TELEMETRY_HOST=$h:$((base + 1))" \
  "-DCORVANTA_PUBLISHER_SITE_HOST=$h:$((base + 1))" \
  "-DCORVANTA_DOWNLOAD_HOST=$h:$((base + 1))" \
  "-DCORVANTA_CA_BUNDLE=$ca"
