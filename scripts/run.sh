#!/usr/bin/env bash
# Sets up (packages, build) and starts Vantrel. Builds only the program and its screenshot
# command. With no X display it starts a private Xvfb with a window manager and a compositor,
# so that the program still runs, and says how to look at that screen and how to stop.
# JOBS sets the number of parallel compilations.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
bash "$root/scripts/deps.sh"
VANTREL_BUILD_DIR=$build bash "$root/scripts/build.sh" vantrel screencapture vantrel-pdf-page
bin="$build/bin/vantrel"

if [ -n "${DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi

logs=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-screen.XXXXXX")
fifo="$logs/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$fifo" >"$logs/xvfb.log" 2>&1 &
xvfb=$!
read -r num <"$fifo"
rm -f "$fifo"
export DISPLAY=":$num"
openbox >"$logs/openbox.log" 2>&1 & wm=$!
xcompmgr >"$logs/xcompmgr.log" 2>&1 & comp=$!
trap 'kill $comp $wm $xvfb 2>/dev/null || true' EXIT
cat >&2 <<TXT
No X display is set: Vantrel runs on a private virtual screen, DISPLAY=$DISPLAY.
  Look at it:  DISPLAY=$DISPLAY import -window root screen.png
  Stop it:     Ctrl+C here, or File > Quitter (Ctrl+Q); the screen stops with the program.
The virtual screen's own messages go to $logs.
TXT
"$bin" "$@"
