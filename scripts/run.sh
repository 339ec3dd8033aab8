#!/usr/bin/env bash
# Sets up (packages, build) and starts Vantrel. Builds only the program and what sits beside it
# (the screenshot command, the PDF helper, the sound and web modules). With no X display it starts a
# private Xvfb with a window manager and a compositor, so that the program still runs, and says
# how to look at that screen and how to stop. The window manager there leaves Alt with the mouse
# to the program (scripts/openbox-rc.xml): Option-clicks and Option-drags are Alt-clicks here.
# JOBS sets the number of parallel compilations; VANTREL_BIN names a program already built, which
# is then started without any setup.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
if [ -z "${VANTREL_BIN:-}" ]; then
  bash "$root/scripts/deps.sh"
  VANTREL_BUILD_DIR=$build bash "$root/scripts/build.sh" vantrel screencapture vantrel-pdf-page vantrel-sound vantrel-web
fi
bin=${VANTREL_BIN:-$build/bin/vantrel}

if [ -n "${DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi

# A terminal without a desktop session (an SSH login, a container) has no runtime folder, or one
# that the program's toolkit will not use, and the toolkit would complain of it on this terminal:
# the private session then gets one of its own, private to this user as such a folder must be,
# and removed with the screen. The toolkit takes only a folder of this user that no one else may
# read, write or enter (mode 0700), and not through a link, even to such a folder; any other is
# left as it is.
usable_runtime() {
  [ -n "$1" ] && [ ! -L "$1" ] && [ -d "$1" ] && [ -O "$1" ] || return 1
  local mode
  mode=$(stat -c '%a' "$1") || return 1
  [ $((8#$mode & 8#777)) = $((8#700)) ]
}
# shellcheck source=processes.sh
source "$root/scripts/processes.sh"
xvfb='' wm='' comp='' bus='' runtime='' logs=''
# Each is stopped only while it is still this script's: a server that has ended already (and been
# reaped) has left its process id to be given to any new process, another user's program say.
# The bus, which leaves this script to run as a daemon, carries a mark of this screen instead.
stop_screen() {
  local pid
  [ -z "$bus" ] || ! marked "$bus" "VANTREL_PRIVATE_SCREEN=$logs" || kill "$bus" 2>/dev/null || true
  for pid in $comp $wm $xvfb; do ! own_child "$pid" || kill "$pid" 2>/dev/null || true; done
  [ -z "$runtime" ] || rm -rf "$runtime"
}
trap stop_screen EXIT
if ! usable_runtime "${XDG_RUNTIME_DIR:-}"; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-runtime.XXXXXX")
  chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
fi
logs=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-screen.XXXXXX")
fifo="$logs/displayfd"
mkfifo "$fifo"
# The screen, its window manager and its compositor run in a session of their own: Ctrl+C in this
# terminal reaches the program (which then quits through its quit sequence, saving its settings)
# but not the screen it still needs for that. They are stopped once the program has ended.
# -noreset: the server would otherwise start over whenever its last client leaves, as the probe
# below does before a slow window manager has connected, which then fails to open the screen.
setsid Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset 5>"$fifo" >"$logs/xvfb.log" 2>&1 &
xvfb=$!
read -r num <"$fifo"
rm -f "$fifo"
export DISPLAY=":$num"
setsid openbox --config-file "$root/scripts/openbox-rc.xml" >"$logs/openbox.log" 2>&1 & wm=$!
setsid xcompmgr >"$logs/xcompmgr.log" 2>&1 & comp=$!
# The program starts once the window manager has claimed the screen: windows mapped while it
# starts may be left unmanaged (no frame, never made active).
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
# A session bus of its own: without one, the program's D-Bus library would start one through
# the screen (autolaunch), and a second start on a screen of the same number may wait forever on
# what the first left behind.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
  if { read -r address && read -r bus; } < <(VANTREL_PRIVATE_SCREEN=$logs dbus-daemon --session --fork --print-address=1 --print-pid=1); then
    export DBUS_SESSION_BUS_ADDRESS=$address
  fi
fi
cat >&2 <<TXT
No X display is set: Vantrel runs on a private virtual screen, DISPLAY=$DISPLAY.
  Look at it:  DISPLAY=$DISPLAY import -window root screen.png
  Stop it:     Ctrl+C here, or File > Quitter (Ctrl+Q); the screen stops with the program.
The virtual screen's own messages go to $logs.
TXT
"$bin" "$@" &
app=$!
# A signal for this script goes on to the program (Ctrl+C has reached it already: one more
# request to quit changes nothing); the script waits for the program's own end.
for signal in INT TERM HUP; do
  # shellcheck disable=SC2064 # the signal and the pid are fixed now
  trap "kill -$signal $app 2>/dev/null || true" "$signal"
done
status=0
while :; do
  wait "$app" && status=0 || status=$?
  kill -0 "$app" 2>/dev/null || break
done
# A signal may have cut the last wait short just as the program ended: its own status is kept.
if wait "$app" 2>/dev/null; then status=0; else last=$?; [ "$last" = 127 ] || status=$last; fi
exit "$status"
