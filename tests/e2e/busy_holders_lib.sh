# Two holders of the busy user interface at once, for the tests that source this after lib.sh:
# a turn of the capture, held at its start by a preloaded gate (turn_gate.c) for as long as the
# test needs, and what comes over it meanwhile (the session's question, a signal). Starts the
# program with the gate preloaded, then brings in quit_lib.sh, whose states and ways the
# two-holder states join.
# shellcheck shell=bash

turn_gate_shim=$(helper turn_gate -shared -fPIC -ldl)
export VANTREL_TURN_GATE="$E2E_OUTPUT/turn-gate"
rm -f "$VANTREL_TURN_GATE" "$VANTREL_TURN_GATE.held"
gated_bin="$E2E_OUTPUT/vantrel-turn-gate"
printf '#!/bin/sh\nLD_PRELOAD="%s" exec "%s" "$@"\n' "$turn_gate_shim" "$VANTREL_BIN" >"$gated_bin"
chmod +x "$gated_bin"
VANTREL_BIN=$gated_bin
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"

# The quarter-turn button (the last of the first row), from the inside's left and bottom edges.
readonly TURN_BUTTON_AT='636 62'
# A strip across the progress bar's left edge, between the canvas and the first row, from the
# same edges: plain window background once the bar is hidden.
readonly PROGRESS_STRIP_AT='183 82 20 4'

close_turn_gate() {
  rm -f "$VANTREL_TURN_GATE.held"
  : >"$VANTREL_TURN_GATE"
}
open_turn_gate() { rm -f "$VANTREL_TURN_GATE"; }
turn_held() { [ -e "$VANTREL_TURN_GATE.held" ]; }

# The number of colours in the strip where the progress bar shows while a turn runs.
progress_strip_colours() {
  local X Y WIDTH HEIGHT left bottom width height
  read -r left bottom width height <<<"$PROGRESS_STRIP_AT"
  client_area "$capture"
  /usr/bin/import -window "$capture" -crop "${width}x${height}+$left+$((HEIGHT - bottom))" +repage png:- |
    /usr/bin/convert png:- -format '%k' info:
}
progress_shown() { [ "$(progress_strip_colours)" -gt 1 ]; }
progress_hidden() { [ "$(progress_strip_colours)" = 1 ]; }
# The turn has ended: the window hides the progress bar as it gives the interface back, and
# the bar is shown from the start of the turn until then.
turn_over() { progress_hidden; }

# Turns the capture a quarter with its turn button, the gate closed: the turn stays under way
# until open_turn_gate.
start_held_turn() {
  local X Y WIDTH HEIGHT left bottom
  read -r left bottom <<<"$TURN_BUTTON_AT"
  close_turn_gate
  activate "$capture"
  client_area "$capture"
  note "capture window's inside: ${WIDTH}x$HEIGHT at $X,$Y"
  xdotool mousemove $((X + left)) $((Y + HEIGHT - bottom))
  sleep 0.2
  xdotool click 1
  wait_for 30 turn_held || fail "the turn button started no turn"
  wait_for 30 progress_shown || fail "the progress bar does not show while the turn runs"
  note "a turn is under way, held at its start"
}

# Waits for the question about the unsaved capture that the end of the session brings up over
# the windows given; sets question to its id.
session_question_over() {
  wait_for 30 manager_said interact || fail "the program did not ask to talk to the user ($2)"
  wait_new_dialog "$1" "the program ended before the session's question ($2)" ||
    fail "the end of the session asked nothing over the turn ($2)"
  question=$dialog
  note "the session's question: $question ($2)"
}

# The states with two holders at once, for run_quit_case.
# A turn under way and the session's question over it, from a manager that lets the program
# talk to the user; the turn is let go by the way of quitting.
state_turn_question() {
  [ -n "$manager_pid" ] || start_manager ask
  ready_own
  with_capture
  start_held_turn
  kill -USR1 "$manager_pid"
  session_question_over "$(printf '%s\n%s\n' "$palette" "$capture")" "turn and question"
  in_the_way=$question
}
