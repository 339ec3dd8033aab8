# Helpers for the end-to-end tests; run.sh sets DISPLAY, HOME, XDG_*, VANTREL_BIN and E2E_OUTPUT.
# shellcheck shell=bash
set -euo pipefail
# The tests poll many times a second, many side by side: a pause is the shell's own, not a
# process started each time (bash's loadable sleep, from bash-builtins).
enable -f /usr/lib/bash/sleep sleep 2>/dev/null || true

# shellcheck source=../../scripts/processes.sh
source "$(dirname "$E2E_LIB")/../../scripts/processes.sh"

app_pid=''

# ours PID: the process runs and is one of this test's, which all carry the test's mark (run.sh
# sets it): an id kept from earlier that the kernel has since given to another process, another
# test's X server say, is not (scripts/processes.sh says why).
ours() { marked "$1" "VANTREL_E2E_TEST=${VANTREL_E2E_TEST:-}"; }

# stop_ours PID...: ends each process given that is still one of this test's (SIGTERM, SIGKILL
# after 5 s) and reaps those that are this shell's children. An empty id, or one that names
# someone else's process by now, is passed over. For a test's clean-up; a signal that is part of
# what a test does goes to a process that the test knows to run.
stop_ours() {
  local pid left tries
  for pid; do ! ours "$pid" || kill "$pid" 2>/dev/null || true; done
  for ((tries = 50; tries > 0; tries--)); do
    left=''
    for pid; do ! ours "$pid" || left+=" $pid"; done
    [ -n "$left" ] || break
    sleep 0.1
  done
  for pid in $left; do ! ours "$pid" || kill -9 "$pid" 2>/dev/null || true; done
  for pid; do [ -z "$pid" ] || wait "$pid" 2>/dev/null || true; done
  return 0
}

# signal_ours SIGNAL PID: a signal that is part of what the test does, to a process of this test's
# that must still run; an id that names none of its processes by now (the process has ended, its
# id given to another's) fails the test instead of reaching someone else.
signal_ours() {
  ours "$2" || fail "SIG$1 was for process $2, which is no longer one of this test's"
  kill -"$1" "$2"
}

fail() {
  echo "FAIL: $*" >&2
  # Once: the screenshot's own helper may be what failed.
  [ -n "${failing:-}" ] || { failing=1; screenshot "failure" || true; }
  exit 1
}

# A line of the test's log, with the seconds since the test began: on a loaded machine the log
# then shows where the time went.
note() { echo "--- [${SECONDS}s] $*"; }

# Starts the program; its output goes to the test's folder.
start_app() {
  "$VANTREL_BIN" "$@" >"$E2E_OUTPUT/vantrel.out" 2>&1 &
  app_pid=$!
  stop_app_at_exit
  note "started vantrel, pid $app_pid"
}

# Makes the test's end stop the program, keeping the clean-up the test set before (its own
# helpers, a manager, a listener), which would otherwise be left running after it.
stop_app_at_exit() {
  local before words
  before=$(trap -p EXIT)
  case $before in
    *stop_app* | *stop_all*) ;;
    '') trap stop_app EXIT ;;
    *)
      eval "words=($before)"
      trap "stop_app; ${words[2]}" EXIT
      ;;
  esac
}

# Stops the program if it still runs: TERM, then KILL after 10 s.
stop_app() {
  if [ -n "$app_pid" ] && ours "$app_pid"; then
    kill "$app_pid" 2>/dev/null || true
    for _ in $(seq 100); do ours "$app_pid" || break; sleep 0.1; done
    ! ours "$app_pid" || kill -9 "$app_pid" 2>/dev/null || true
  fi
  [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
  app_pid=''
}

# Waits up to the seconds given for the program to end by itself and sets exit_status to its
# status. Not for a command substitution: only this shell can wait for the program.
exit_status=''
wait_exit() {
  local end=$(($EPOCHSECONDS + $1))
  while app_running && [ "$EPOCHSECONDS" -lt "$end" ]; do sleep 0.2; done
  app_running && return 1
  exit_status=0
  wait "$app_pid" 2>/dev/null || exit_status=$?
  app_pid=''
}

# Starts the program and waits for its palette, closing the first-run about window (which
# closes only through its buttons: Return presses OK). Sets palette to the palette's id. Without
# a settings file the about window comes for sure, and is waited for as long as a loaded machine
# may need; with one, a window that comes (a reminder) is looked for a while.
start_to_palette() {
  start_app "$@"
  palette=$(wait_window "Vantrel" 60) || fail "no window titled Vantrel"
  note "palette is window $palette"
  local others='' about seconds=10
  [ -e "${XDG_CONFIG_HOME:-$HOME/.config}/Vantrel Prefs.txt" ] || seconds=60
  local end=$(($EPOCHSECONDS + seconds))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    others=$(app_windows | grep -vx "$palette" || true)
    [ -n "$others" ] && break
    app_running || fail "the program ended while starting"
    sleep 0.25
  done
  if [ -n "$others" ]; then
    about=$(echo "$others" | head -n 1)
    note "closing the first-run window $about ($(window_title "$about"))"
    screenshot "first-run"
    activate "$about"
    xdotool key Return
    wait_for 30 gone "$about" || fail "the first-run window did not close"
  fi
}

# Waits until the program's start is over. It goes on after the first-run window has closed (the
# capture folder, for one, is chosen among its last steps), with nothing to show for it: a menu of
# the palette, asked for once that window is gone, opens only once the start has gone back to
# the event loop. A test that changes what the start looks at waits for this first.
wait_start_over() {
  local menu
  xdotool windowactivate --sync "$palette" 2>/dev/null || true
  # The File menu's title, at the left of the palette's menu bar.
  xdotool mousemove --window "$palette" 12 8 click 1
  menu=$(wait_for 60 open_menu) || fail "no menu opened from the palette once it had started"
  xdotool key Escape
  wait_for 30 gone "$menu" || fail "the palette's menu did not close"
  note "the start is over"
}

app_running() { [ -n "$app_pid" ] && ours "$app_pid"; }

# Polls a command until it succeeds or the seconds run out.
wait_for() {
  local seconds=$1
  shift
  local end=$(($EPOCHSECONDS + seconds))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    if "$@"; then return 0; fi
    sleep 0.2
  done
  "$@"
}

# The process that owns a window (_NET_WM_PID), empty when it names none.
window_pid() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
gone() { ! viewable "$1"; }
window_title() { xdotool getwindowname "$1" 2>/dev/null || true; }

# The program's windows that the window manager manages and shows, one decimal id a line, in
# the window manager's order. Two processes however many windows there are: a poll that starts
# a few processes a window takes seconds on a loaded machine, and misses what shows meanwhile.
app_windows() {
  [ -n "$app_pid" ] || return 0
  local w shown clients
  shown=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null) || true
  shown=" ${shown//$'\n'/ } "
  clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null) || true
  [[ $clients == *"# "* ]] || return 0
  clients=${clients#*# }
  for w in ${clients//,/}; do
    printf -v w '%d' "$w"
    [[ $shown == *" $w "* ]] && echo "$w"
  done
  return 0
}

# The program's shown windows whose title matches the regular expression.
windows_named() {
  local w title
  for w in $(app_windows); do
    title=$(window_title "$w")
    [[ $title =~ $1 ]] && echo "$w"
  done
  return 0
}

# other_named REGEX ID...: prints a shown window of the program whose title matches, other than
# the ones given; fails when there is none (for wait_for).
other_named() {
  local re=$1 w given
  shift
  for w in $(windows_named "$re"); do
    for given in "$@"; do [ "$w" = "$given" ] && continue 2; done
    echo "$w"
    return 0
  done
  return 1
}

# Waits for one visible window titled exactly so and prints its id.
wait_window() {
  local title=$1 seconds=${2:-20} id=''
  local end=$(($EPOCHSECONDS + seconds))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    app_running || fail "the program ended while waiting for \"$title\""
    id=$(windows_named "^${title}\$" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# The window types of a window (_NET_WM_WINDOW_TYPE), e.g. _NET_WM_WINDOW_TYPE_POPUP_MENU.
window_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //'; }

# What the window manager lets the user do with a window (_NET_WM_ALLOWED_ACTIONS).
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }
# The window's Motif hints as "functions decorations" in decimal.
motif_hints() { xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //' | awk -F', *' '{ printf "%d %d\n", $2, $3 }'; }

# The client windows from bottom to top, as the window manager stacks them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }

# The position of a window in the window manager's stacking list, bottom 0; -1 when absent.
stack_index() {
  local id i=0 w
  id=$(printf '0x%x' "$1")
  for w in $(stacking); do
    [ "$(printf '0x%x' "$w")" = "$id" ] && { echo "$i"; return 0; }
    i=$((i + 1))
  done
  echo -1
}

# True when the window is above every other visible managed window.
on_top() {
  local id top
  id=$(printf '0x%x' "$1")
  top=''
  for w in $(stacking); do
    if xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable'; then top=$w; fi
  done
  [ "$(printf '0x%x' "$top")" = "$id" ]
}

# Saves the whole screen into the test's output folder as NAME.png (screen_png.c).
screenshot() { "$(helper screen_png -lX11 -lpng)" "$E2E_OUTPUT/$1.png"; }

# The id of a shown popup menu of the program (menus are not managed: they are children of the
# root window that the window manager never sees). A menu shown again after its window was made
# anew (after a capture has hidden the palette) is typed a normal window, not a popup menu: any
# unmanaged window of the program but a help tag is taken for a menu.
open_menu() {
  local w type
  [ -n "$app_pid" ] || return 1
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    type=$(window_type "$w")
    if echo "$type" | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU ||
      { ! echo "$type" | grep -q _TOOLTIP && xwininfo -id "$w" | grep -q 'Override Redirect State: yes'; }; then
      printf '%d\n' "$w"
      return 0
    fi
  done
  return 1
}

# The window that has the input focus, as the window manager reports it (decimal).
active_window() { printf '%d\n' "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')"; }
is_active() { [ "$(active_window)" = "$1" ]; }

# Makes a window of the program the active one and waits until the window manager says it is.
activate() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  wait_for 30 is_active "$1" || note "window $1 is not active after 30 s"
}

# Waits up to the seconds given (default 30) for a window to be drawn: its area on the screen
# holds more than one colour and looks the same twice running (window_drawn.c says how).
wait_drawn() { "$(helper window_drawn -lX11 -lm)" "$1" "${2:-30}"; }

# Waits up to 60 s for a window of the program other than the palette titled as the capture
# window is (not the veil, whose title is blank, which may still show while a capture starts);
# sets capture to its id.
wait_capture_window() {
  capture=''
  local end=$(($EPOCHSECONDS + 60))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    capture=$(other_named '^Vantrel$' "$palette" || true)
    [ -n "$capture" ] && return 0
    sleep 0.2
  done
  return 1
}

# Waits up to SECONDS (60 by default) for a dialog of the program that is not among the windows
# BEFORE (a list of ids, one a line); sets dialog to its id. Fails with DIED when the program
# ends meanwhile. Only dialogs count: the veil may come and go beside them.
wait_new_dialog() {
  local before=$1 died=${2:-the program died} w
  local end=$(($EPOCHSECONDS + ${3:-60}))
  dialog=''
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    for w in $(app_windows | grep -vxF "$before"); do
      if window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then dialog=$w; break; fi
    done
    [ -n "$dialog" ] && return 0
    app_running || fail "$died"
    sleep 0.2
  done
  return 1
}

# Presses Ctrl+Z in the palette and waits for the dialog it brings up as wait_new_dialog does
# (DIED as there); sets dialog to its id.
capture_to_dialog() {
  local before
  activate "$palette"
  before=$(app_windows)
  xdotool key ctrl+z
  wait_new_dialog "$before" "$@"
}

# Presses Return in WINDOW and fails (with FAILURE when given) unless it closes within 30 s.
press_return_in() {
  activate "$1"
  xdotool key Return
  wait_for 30 gone "$1" || fail "${2:-the window $1 did not close on Return}"
}

# Quits with Ctrl+Q from the palette; fails unless the program ends within 60 s with status 0.
# WHY, when given, is added to the message of a program that still runs.
quit_from_palette() {
  activate "$palette"
  xdotool key ctrl+q
  wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q${1:+ $1}"
  [ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
}

# Takes a capture of the screen with Ctrl+Z from the palette and waits for the capture window,
# drawn. Sets capture to its id. A capture window already shown goes while the capture is taken
# and comes back with the new one: until it has gone, it is still the one before, with the earlier
# capture, so it is waited for to go first (told by the server, however briefly it is away).
take_capture() {
  activate "$palette"
  local watch='' said="$TMPDIR/capture-window-unmapped"
  if [ -n "${capture:-}" ] && viewable "$capture" && app_windows | grep -qx "$capture"; then
    : >"$said"
    # Built first: on a busy machine the build waits for a job token, longer than the watch's start.
    local unmapped
    unmapped=$(helper window_unmapped -lX11)
    "$unmapped" "$capture" >"$said" &
    watch=$!
    wait_for 30 grep -qx ready "$said" || fail "the watch on the capture window did not start"
  fi
  xdotool key ctrl+z
  if [ -n "$watch" ]; then
    wait_for 60 grep -qx unmapped "$said" || fail "the capture window shown before Ctrl+Z did not go for the new capture"
    wait "$watch" 2>/dev/null
  fi
  wait_capture_window || fail "no capture window after Ctrl+Z"
  note "capture window: $(window_title "$capture")"
  wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
}

# The captures in the capture folder (the home folder here), one "INODE PATH" a line, sorted.
capture_files() { find "$HOME" -maxdepth 1 -name 'Capt *.png' -printf '%i %p\n' | sort; }

# The files that save_capture has saved, as capture_files lists them: a test may move them away,
# and a later file may then take the same name.
saved_captures=''

# The captures in the capture folder other than the ones listed in $1.
captures_besides() { capture_files | grep -vxF -- "$1" || true; }

# Waits up to 60 s until the screenshot tool's own file has left the capture folder: the capture
# window shows before it has read the file, and removes it once read. Until then the tool's file,
# under the name that a save proposes, would pass for the saved one.
wait_capture_file_taken() {
  local end=$(($EPOCHSECONDS + 60))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    [ -z "$(captures_besides "$saved_captures")" ] && return 0
    sleep 0.2
  done
  [ -z "$(captures_besides "$saved_captures")" ] && return 0
  fail "the screenshot tool's file is still in the capture folder: $(captures_besides "$saved_captures" | tr '\n' ' ')"
}

# Saves the capture window's picture with Ctrl+S into the capture folder and waits for the new
# file. Sets saved to its path.
save_capture() {
  local before entry=''
  wait_capture_file_taken
  before=$(capture_files)
  activate "$capture"
  xdotool key ctrl+s
  local end=$(($EPOCHSECONDS + 60))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    entry=$(captures_besides "$before" | head -n 1)
    [ -n "$entry" ] && break
    sleep 0.2
  done
  [ -n "$entry" ] || fail "Ctrl+S saved no \"Capt ….png\" into the capture folder"
  saved=${entry#* }
  saved_captures=$(printf '%s\n%s\n' "$saved_captures" "$entry" | sed '/^$/d')
}

# Splits the X screen into two monitors side by side, LEFT and RIGHT, each half its width; the
# left one takes the server's own output. Fails unless the server then lists two monitors.
split_monitors() {
  local w h
  read -r w h < <(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
  xrandr --setmonitor LEFT "$((w / 2))/340x$h/270+0+0" screen >/dev/null
  xrandr --setmonitor RIGHT "$((w / 2))/340x$h/270+$((w / 2))+0" none >/dev/null
  xrandr --listmonitors >"$E2E_OUTPUT/monitors.txt"
  cat "$E2E_OUTPUT/monitors.txt"
  grep -q '^Monitors: 2$' "$E2E_OUTPUT/monitors.txt" || fail "the X server did not split its screen into two monitors"
}

# Waits up to 30 s for a shown window of the program other than the ones given and prints its
# id; prints nothing when none comes.
other_window() {
  local found='' w given
  local end=$(($EPOCHSECONDS + 30))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    found=''
    for w in $(app_windows); do
      # Compared in the shell: a grep -q that ends before the list is written would fail the
      # list's writer with SIGPIPE, which pipefail takes for "not found".
      for given in "$@"; do [ "$w" = "$given" ] && continue 2; done
      found=$w
      break
    done
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
}

# A window's place on the screen, "x y".
window_position() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }

# near "x y" "x y": the two places lie within a few pixels (the window manager may round).
near() {
  local a b
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  [ ${#a[@]} = 2 ] && [ ${#b[@]} = 2 ] || return 1
  [ $((a[0] - b[0])) -le 4 ] && [ $((b[0] - a[0])) -le 4 ] && [ $((a[1] - b[1])) -le 4 ] && [ $((b[1] - a[1])) -le 4 ]
}
# window_near ID "x y": the window stands within a few pixels of the place (for wait_for).
window_near() { near "$(window_position "$1")" "$2"; }

# Lays monitors over the X screen, each given as NAME WxH+X+Y; the first takes the server's own
# output and is the main monitor. Fails unless the server then lists exactly those monitors.
set_monitors() {
  local first=1 monitor name geometry size
  for monitor in "$@"; do
    read -r name geometry <<<"$monitor"
    size=${geometry%%+*}
    # About 96 dpi: the physical size in millimetres.
    xrandr --setmonitor "$name" "${size%x*}/$(( ${size%x*} * 254 / 960 ))x${size#*x}/$(( ${size#*x} * 254 / 960 ))+${geometry#*+}" \
      "$([ $first = 1 ] && echo screen || echo none)" >/dev/null || fail "xrandr refused the monitor $monitor"
    first=0
  done
  xrandr --listmonitors >"$E2E_OUTPUT/monitors.txt"
  cat "$E2E_OUTPUT/monitors.txt"
  grep -q "^Monitors: $#\$" "$E2E_OUTPUT/monitors.txt" || fail "the X server does not list the $# monitors asked for"
}

# Types the path into the open dialog given, presses Return and waits for the dialog to close.
choose_file() {
  note "open dialog: $1 ($(window_title "$1"))"
  activate "$1"
  xdotool type --delay 10 "$2"
  sleep 0.3
  xdotool key Return
  wait_for 30 gone "$1" || fail "the open dialog did not close ($2)"
}

# True once the screenshot tool that the program started (a child process of the program) shows
# its picker; sets tool_pid to the tool.
tool_pid=''
picker_shown() {
  tool_pid=$(pgrep -P "$app_pid" | head -n 1 || true)
  [ -n "$tool_pid" ] || return 1
  [ -n "$(xdotool search --onlyvisible --pid "$tool_pid" 2>/dev/null || true)" ]
}

# helper NAME LIBRARY...: builds the test's own X client NAME.c of this folder with the libraries
# given (-lX11 ...) and prints its path. run.sh hands every test one folder (E2E_HELPERS), so a
# client is built once a run, not by every test on a loaded machine; a lock lets one test build
# it while the others wait. Under scripts/test.sh the compiler takes one of the run's job tokens,
# as the builds' compilers do.
helper() {
  local name=$1 dir=${E2E_HELPERS:-} source
  shift
  source="$(dirname "$E2E_LIB")/$name.c"
  [ -n "$dir" ] || dir=$(mktemp -d)
  (
    flock 9
    if [ ! -x "$dir/$name" ] || [ "$source" -nt "$dir/$name" ]; then
      "$(dirname "$E2E_LIB")/../../scripts/job_token.sh" cc -O2 -o "$dir/$name.new" "$source" "$@" &&
        mv "$dir/$name.new" "$dir/$name"
    fi
  ) 9>"$dir/$name.lock" >&2 || fail "cannot build the test's client $name"
  echo "$dir/$name"
}

# preloading SHIM: the two variables (NAME=VALUE, one a line) that preload the test's own shared
# helper SHIM (built by helper) into a program. LD_PRELOAD splits its list at spaces, and the
# helpers' folder lies in TMPDIR, which may hold one: the helper is named alone there, and found
# through LD_LIBRARY_PATH, which splits at colons only.
preloading() {
  echo "LD_LIBRARY_PATH=$(dirname "$1")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  echo "LD_PRELOAD=$(basename "$1")"
}

# The processes named so (pgrep -x) that were started on this test's display, one pid a line:
# tests side by side on the machine run the same programs on displays of their own.
on_this_display() {
  local pid
  for pid in $(pgrep -x "$1"); do
    # Read whole: a grep -q that ends early would fail tr with SIGPIPE, which pipefail reports.
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -x "DISPLAY=$DISPLAY" >/dev/null && echo "$pid"
  done
  return 0
}

# desktop_exec_arg STRING: the string as one quoted argument of a .desktop file's Exec line, as
# written in the file (the Exec quoting inside the file's own escapes), whatever it holds: a
# path under TMPDIR may hold a quote, a space or a dollar.
desktop_exec_arg() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//\`/\\\`}
  s=${s//\$/\\\$}
  s=${s//%/%%}
  s="\"$s\""
  s=${s//\\/\\\\}
  printf '%s' "${s//$'\n'/\\n}"
}
