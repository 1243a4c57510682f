#!/usr/bin/env bash
# Prints the path of an nginx for the benchmarks: the system's, else the one
# in Debian's package, unpacked into ~/.cache/corvanta-bench (nothing
# installed, no service started).
set -euo pipefail
if command -v nginx >/dev/null; then command -v nginx; exit 0; fi
cache="$HOME/.cache/corvanta-bench"
if [ ! -x "$cache/root/usr/sbin/nginx" ]; then
  mkdir -p "$cache"
  (cd "$cache" && apt-get download nginx >&2 && dpkg-deb -x nginx_*.deb root)
fi
echo "$cache/root/usr/sbin/nginx"
