#!/usr/bin/env bash
# Sets up (packages, build) and starts Vantrel. With no X display it starts a private
# Xvfb with a window manager and a compositor, so that the program still runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
bin="${VANTREL_BUILD_DIR:-$root/build}/bin/vantrel"

if [ -z "${DISPLAY:-}" ]; then
  echo "No X display is set: starting Vantrel on a private virtual screen (Xvfb)." >&2
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$fifo" &
  xvfb=$!
  read -r num <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$num"
  openbox >/dev/null 2>&1 & wm=$!
  xcompmgr >/dev/null 2>&1 & comp=$!
  trap 'kill $comp $wm $xvfb 2>/dev/null || true' EXIT
  echo "Vantrel runs on DISPLAY=$DISPLAY" >&2
  "$bin" "$@"
else
  exec "$bin" "$@"
fi
