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
mapfile -t preload < <(preloading "$turn_gate_shim")
printf '#!/bin/sh\nexec env "%s" "%s" "%s" "$@"\n' "${preload[@]}" "$VANTREL_BIN" >"$gated_bin"
chmod +x "$gated_bin"
VANTREL_BIN=$gated_bin
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"

# The quarter-turn button (the last of the first row), from the inside's left and bottom edges.
readonly TURN_BUTTON_AT='636 62'
# A strip across the progress bar's left edge, between the canvas and the first row, from the
# same edges: plain window background once the bar is hidden.
readonly PROGRESS_STRIP_AT='183 82 20 4'

# Waits up to 60 s for the window given to be drawn, as wait_drawn does, looking at the window
# alone: on a large screen a look at the whole screen takes seconds.
wait_window_drawn() {
  local look before='' end=$(($EPOCHSECONDS + 60))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    look=$(/usr/bin/import -window "$1" miff:- 2>/dev/null |
      /usr/bin/convert - -format '%[fx:standard_deviation > 0] %[fx:mean]' info: 2>/dev/null || true)
    if [ "${look%% *}" = 1 ] && [ -n "$before" ] &&
      awk -v a="${before#* }" -v b="${look#* }" 'BEGIN { d = a - b; exit !(d < 0.001 && d > -0.001) }'; then
      return 0
    fi
    [ "${look%% *}" = 1 ] && before=$look
    sleep 0.1
  done
  return 1
}

# An unsaved capture of the whole screen on show, as with_capture leaves it.
with_screen_capture() {
  activate "$palette"
  xdotool key ctrl+z
  wait_capture_window || fail "no capture window after Ctrl+Z"
  wait_window_drawn "$capture" || note "the capture window is not drawn after 60 s"
  wait_capture_file_taken
  holds_capture=true
}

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

# question_over_turn NAME: a fresh start with an unsaved capture of the whole screen, a turn of it under way, the end of
# the session and its question over the turn; then the turn let go, to end under the question.
question_over_turn() {
  note "case: $1"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager ask
  ready_own
  with_screen_capture
  start_held_turn
  signal_ours USR1 "$manager_pid"
  session_question_over "$(printf '%s\n%s\n' "$palette" "$capture")" "$1"
  manager_said cancelled && fail "the end of the session was cancelled before the user answered ($1)"
  open_turn_gate
  wait_for 60 turn_over || fail "the turn did not end under the question ($1)"
  viewable "$question" || fail "the question went with the turn ($1)"
  note "the turn ended under the question"
  screenshot "turned-under-question-$1"
}

# The states with two holders at once, for run_quit_case.
# A turn under way and the session's question over it, from a manager that lets the program
# talk to the user; the turn is let go by the way of quitting.
state_turn_question() {
  [ -n "$manager_pid" ] || start_manager ask
  ready_own
  with_screen_capture
  start_held_turn
  signal_ours USR1 "$manager_pid"
  session_question_over "$(printf '%s\n%s\n' "$palette" "$capture")" "turn and question"
  in_the_way=$question
}

# The same, then the turn let go: it ends under the question, which still holds the interface.
state_turn_ended_under_question() {
  state_turn_question
  open_turn_gate
  wait_for 60 turn_over || fail "the turn did not end under the question"
  viewable "$question" || fail "the question went with the turn"
}

# The ways of quitting for the states with a turn held: the quit from outside comes while the
# turn and the question are both up, and the turn ends once the question is out of the way.
way_turn_ends_after() {
  "way_$1"
  wait_for "$QUIT_DEADLINE" gone "$question" || fail "the question stays after $1 (turn and question)"
  open_turn_gate
}
way_TERM_then_turn_ends() { way_turn_ends_after TERM; }
way_HUP_then_turn_ends() { way_turn_ends_after HUP; }
