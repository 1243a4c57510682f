#!/usr/bin/env bash
# Prepares (start) or tears down (stop) the Wine session that the tests share:
# a prefix under the session folder, a persistent wineserver so each test does
# not pay Wine's start-up, and an Xvfb display for the tests that open windows.
# Usage: session.sh start|stop <session-dir>
set -euo pipefail
cmd=$1
dir=$(realpath -m "$2")
mkdir -p "$dir"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
SMALL_VOLUME_SIZE=8m
# Room for the installer's windows at 200 % (a 1280 x 800 desktop at that scale).
SCREEN=2560x1600x24
# Long enough for a server that cannot start (another one still runs) to exit.
SERVER_SETTLE_SECONDS=0.5
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

write_env() {
  cat > "$dir/session.env" <<EOS
export WINEPREFIX="$dir/prefix"
export WINELOADER="$WINE"
export WINESERVER="$WINESERVER"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export DISPLAY=":$1"
EOS
}

server_running() { kill -0 "$(cat "$dir/wineserver.pid")" 2>/dev/null; }

free_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

case "$cmd" in
  start)
    "$0" stop "$dir" || true
    n=$(free_display)
    # -noreset: otherwise the server resets whenever its last client leaves
    # (between two tests, after each xdotool call), and a reset puts the
    # pointer back in the screen's centre.
    Xvfb ":$n" -screen 0 "$SCREEN" -nolisten tcp -noreset >/dev/null 2>&1 &
    echo $! > "$dir/xvfb.pid"
    write_env "$n"
    # shellcheck disable=SC1091
    . "$dir/session.env"
    # A fresh prefix per test run: tests see a clean registry and file system.
    rm -rf "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    # The server that wineboot's loader started ends a few seconds after the
    # last program, and a second server for the same prefix cannot start
    # beside it (it exits with code 2). So: wait for that one to end, then
    # start the persistent one in the foreground of a background job, whose
    # process id tells whether it is still running.
    "$WINESERVER" -w
    "$WINESERVER" -f -p >/dev/null 2>&1 &
    echo $! > "$dir/wineserver.pid"
    sleep "$SERVER_SETTLE_SECONDS"
    server_running || { echo "session: the persistent wineserver did not start" >&2; exit 1; }
    # The layouts' face is not on Linux; Wine would fall back to a wider
    # Latin font without the full-width forms. WenQuanYi Micro Hei (Debian's
    # fonts-wqy-microhei) is a CJK sans with close Latin metrics.
    "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Microsoft YaHei" /t REG_SZ \
      /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1 || true
    "$WINE" cmd /c echo ready >/dev/null 2>&1 || true
    # The system processes that those commands started (services with RpcSs,
    # the devices) stay with the persistent server. One resident process (a
    # console reading a line that never comes) keeps them up even if the
    # server were to end them with its last program: a test starting while
    # they ended would find no COM local servers and no desktop shell.
    setsid bash -c 'sleep infinity | exec "$0" cmd /c "set /p line="' "$WINE" >/dev/null 2>&1 &
    echo $! > "$dir/resident.pid"
    "$WINE" cmd /c echo ready >/dev/null 2>&1 || true
    # A small volume as drive S:, for tests of a disk that fills up. Needs the
    # right to mount; without it the tests that need S: say they were skipped.
    mkdir -p "$dir/small-volume"
    if mount -t tmpfs -o size=$SMALL_VOLUME_SIZE tmpfs "$dir/small-volume" 2>/dev/null; then
      ln -sfn "$dir/small-volume" "$WINEPREFIX/dosdevices/s:"
    fi
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    # The programs above ran on the persistent server, so it is the one that stays.
    server_running || { echo "session: the persistent wineserver ended" >&2; exit 1; }
    ;;
  stop)
    if [ -f "$dir/session.env" ]; then
      # shellcheck disable=SC1091
      . "$dir/session.env"
      "$WINESERVER" -k >/dev/null 2>&1 || true
    fi
    if [ -f "$dir/resident.pid" ]; then
      kill -- "-$(cat "$dir/resident.pid")" 2>/dev/null || true
      rm -f "$dir/resident.pid"
    fi
    if mountpoint -q "$dir/small-volume" 2>/dev/null; then
      umount "$dir/small-volume" || true
    fi
    if [ -f "$dir/xvfb.pid" ]; then
      kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
      rm -f "$dir/xvfb.pid"
    fi
    ;;
  *) echo "usage: $0 start|stop <dir>" >&2; exit 2 ;;
esac
