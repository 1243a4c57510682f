#!/usr/bin/env bash
# The benchmarks' nginx: writes <folder>/nginx.conf, one worker in the
# foreground with its pid, logs and temporary files in <folder>, the lines on
# standard input inside its http block; prints the path of nginx to start it
# with (-p <folder> -c <folder>/nginx.conf -e <folder>/logs/error.log): the
# system's, else the one in Debian's package, unpacked into
# ~/.cache/corvanta-bench (nothing installed, no service started).
# Usage: bench-nginx.sh <folder> < http-block-lines
set -euo pipefail
folder=$1
mkdir -p "$folder/logs" "$folder/tmp"
{
  cat <<EOF
daemon off;
master_process off;
worker_processes 1;
pid $folder/nginx.pid;
error_log $folder/logs/error.log;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $folder/tmp;
  proxy_temp_path $folder/tmp;
  fastcgi_temp_path $folder/tmp;
  uwsgi_temp_path $folder/tmp;
  scgi_temp_path $folder/tmp;
EOF
  cat
  echo "}"
} > "$folder/nginx.conf"

if command -v nginx >/dev/null; then command -v nginx; exit 0; fi
cache="$HOME/.cache/corvanta-bench"
if [ ! -x "$cache/root/usr/sbin/nginx" ]; then
  mkdir -p "$cache"
  (cd "$cache" && apt-get download nginx >&2 && dpkg-deb -x nginx_*.deb root)
fi
echo "$cache/root/usr/sbin/nginx"
