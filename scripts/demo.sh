#!/usr/bin/env bash
# The demonstration: builds the installer with loopback service hosts and its
# own CA, starts local version, download and telemetry services that serve
# the stand-in product, and runs the installer under Wine: on your display
# when there is one (you click through it), else under Xvfb, clicked through
# automatically with a screenshot of each page, then once more on a display
# at 150 % for a second set of screenshots. Then prints where the product
# landed, the shortcuts, the registry values and the telemetry received.
# Environment: DEMO_DIR (build/demo), PORT_BASE (27870), DEMO_HEADLESS=1
# forces the automatic run even with a display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DEMO_DIR=${DEMO_DIR:-$root/build/demo}
PORT_BASE=${PORT_BASE:-27870}

"$root/scripts/configure-loopback.sh" "$DEMO_DIR" "$PORT_BASE"
cmake --build "$DEMO_DIR" -j "${JOBS:-$(nproc)}" --target CorvantaTransferSetup product_archive >/dev/null

session="$DEMO_DIR/session"
"$root/tests/wine/session.sh" start "$session"
trap '"$root/tests/wine/session.sh" stop "$session"' EXIT

mode=headless
if [ -n "${DISPLAY:-}" ] && [ "${DEMO_HEADLESS:-0}" != 1 ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  mode=interactive
  sed -i "s|^export DISPLAY=.*|export DISPLAY=\"$DISPLAY\"|" "$session/session.env"
fi

CORVANTA_SOURCE_DIR="$root" CORVANTA_BINARY_DIR="$DEMO_DIR" CORVANTA_TEST_SESSION="$session" \
CORVANTA_TEST_CERTS="$DEMO_DIR/testca" \
CORVANTA_KIT_PORTS="$PORT_BASE $((PORT_BASE + 1)) $((PORT_BASE + 2)) $((PORT_BASE + 3))" \
  python3 "$root/scripts/demo_driver.py" "$mode"
