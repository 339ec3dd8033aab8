#!/usr/bin/env bash
# scripts/run.sh without a display starts a private X server for the program:
# - Ctrl+C in its terminal (SIGINT to the whole foreground process group) ends the program through
#   its quit sequence, which writes the settings, and only then the private server;
# - SIGTERM with an unsaved capture asks nobody: the capture is saved into the capture folder,
#   the settings are written, and the program ends, then the private server.
# shellcheck source=lib.sh
source "$E2E_LIB"

# shellcheck source=run_script_lib.sh
source "$(dirname "$E2E_LIB")/run_script_lib.sh"
prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"

palette_near() {
  local x y
  read -r x y < <(xdotool getwindowgeometry "$palette" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  [ -n "$x" ] && [ $((x - $1)) -le 40 ] && [ $(($1 - x)) -le 40 ] && [ $((y - $2)) -le 40 ] && [ $(($2 - y)) -le 40 ]
}
move_palette() {
  xdotool windowmove --sync "$palette" "$1" "$2" 2>/dev/null || xdotool windowmove "$palette" "$1" "$2"
  wait_for 30 palette_near "$1" "$2" || fail "the palette did not move to $1,$2"
}
stored_place() { sed -n 's/^Fenetre WinMain :@: \([-0-9]*,[-0-9]*\)$/\1/p' "$prefs"; }
# The stored place is the palette's own, the frame aside: within a frame's width of the request.
stored_near() {
  local x y
  IFS=, read -r x y < <(stored_place)
  [ -n "$x" ] && [ $((x - $1)) -le 40 ] && [ $(($1 - x)) -le 40 ] && [ $((y - $2)) -le 40 ] && [ $(($2 - y)) -le 40 ]
}

# Ctrl+C: SIGINT to run.sh's whole process group.
start_run ctrl-c
move_palette 300 200
kill -INT -- "-$run_pid"
wait_run "Ctrl+C"
[ "$run_status" = 0 ] || fail "after Ctrl+C run.sh ended with status $run_status"
! grep -q "X11 connection broke" "$E2E_OUTPUT/run-ctrl-c.err" || fail "the private X server stopped before the program"
stored_near 300 200 || fail "after Ctrl+C the settings hold the palette at $(stored_place), not at 300,200"
server_gone() { ! ps -o stat= -p "$server" | grep -qv Z; }
wait_for 30 server_gone || fail "the private X server still runs 10 s after the program ended"
note "Ctrl+C: settings written, then the server stopped"

# SIGTERM with an unsaved capture.
start_run logout
take_capture
wait_capture_file_taken
move_palette 500 400
signal_ours TERM "$app_pid"
wait_run "SIGTERM with an unsaved capture"
[ "$run_status" = 0 ] || fail "after SIGTERM run.sh ended with status $run_status"
stored_near 500 400 || fail "after SIGTERM the settings hold the palette at $(stored_place), not at 500,400"
[ -n "$(capture_files)" ] || fail "the unsaved capture was not saved into the capture folder"
note "SIGTERM: saved $(capture_files)"
exit 0
