#!/usr/bin/env bash
# SIGTERM and SIGINT (a logout, `kill`, Ctrl+C in a terminal) end the program through its quit
# sequence: it exits by itself with status 0 and the preferences file holds what changed in the
# session (here the palette's place). A signal that comes while the start-up's donation reminder
# is up closes the reminder and quits the same way: nobody has to press a button.
# shellcheck source=lib.sh
source "$E2E_LIB"

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
position() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }
stored_position() { sed -n 's/^Fenetre WinMain :@: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p' "$prefs"; }
# The stored place is the palette's own, the window manager's frame aside: within a frame's width.
close_to() {
  local a=($1) b=($2)
  [ $((a[0] - b[0])) -le 40 ] && [ $((b[0] - a[0])) -le 40 ] && [ $((a[1] - b[1])) -le 40 ] && [ $((b[1] - a[1])) -le 40 ]
}
moved_from() { [ "$(position "$palette")" != "$1" ]; }
move_palette() {
  local before
  before=$(position "$palette")
  xdotool windowmove --sync "$palette" "$1" "$2" 2>/dev/null || xdotool windowmove "$palette" "$1" "$2"
  wait_for 30 moved_from "$before" || fail "the palette did not move"
  moved=$(position "$palette")
  note "palette moved to $moved"
}
check_clean_end() {
  wait_exit 60 || fail "the program still runs 60 s after $1"
  [ "$exit_status" = 0 ] || fail "$1 ended the program with status $exit_status, not through its quit sequence"
  ! grep -q "X11 connection broke" "$E2E_OUTPUT/vantrel.out" || fail "the X11 connection broke after $1"
  [ -f "$prefs" ] || fail "no preferences file after $1"
  local launched
  launched=$(grep '^Date Launch' "$prefs")
  [ "$launched" != "$last_launch" ] || fail "the preferences file was not rewritten after $1 ($launched)"
  last_launch=$launched
  local stored
  stored=$(stored_position)
  note "stored palette place after $1: $stored"
  close_to "$moved" "$stored" || fail "after $1 the file holds the palette at $stored, not at $moved"
}

last_launch=none

# First run: move the palette, then SIGTERM.
start_to_palette
move_palette 100 120
signal_ours TERM "$app_pid"
check_clean_end SIGTERM
cp "$prefs" "$E2E_OUTPUT/prefs-after-sigterm.txt"

# Second run: the palette moves while the donation reminder is up, then SIGINT. The file tells
# a rewrite by its launch time, to the second: the second run starts in a later second.
first_run_over=$EPOCHSECONDS
later_second() { [ "$EPOCHSECONDS" -gt "$first_run_over" ]; }
wait_for 30 later_second || fail "the clock did not move on"
start_app
palette=$(wait_window "Vantrel" 30) || fail "no palette on the second start"
reminder=$(other_window "$palette")
[ -n "$reminder" ] || fail "the second start shows no donation reminder"
note "reminder: $(window_title "$reminder")"
move_palette 400 300
viewable "$reminder" || fail "the reminder went away by itself"
signal_ours INT "$app_pid"
check_clean_end "SIGINT during the reminder"
exit 0
