#!/usr/bin/env bash
# e2e-screen: 7680x4320x24
# An 8K capture turning, and the end of the session under a manager that lets the program talk to
# the user: the question about the unsaved capture comes up over the turn, and the turn ends
# under it. Once the question goes the interface is the user's again, whatever the answer:
# "Quitter" lets the session end and the manager's Die ends the program; "Ne pas quitter" cancels
# the end of the session, after which Ctrl+Q still asks and a signal still ends the program.
# The turn is held at its start until the question is up, however fast the machine turns.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=busy_holders_lib.sh
source "$(dirname "$E2E_LIB")/busy_holders_lib.sh"
trap 'open_turn_gate; stop_all' EXIT

# A fresh start with an unsaved capture of the whole screen, a turn of it under way, the end of
# the session and its question over the turn; then the turn let go, to end under the question.
question_over_turn() {
  note "case: $1"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager ask
  ready_own
  with_screen_capture
  start_held_turn
  kill -USR1 "$manager_pid"
  session_question_over "$(printf '%s\n%s\n' "$palette" "$capture")" "$1"
  manager_said cancelled && fail "the end of the session was cancelled before the user answered ($1)"
  open_turn_gate
  wait_for 60 turn_over || fail "the turn did not end under the question ($1)"
  viewable "$question" || fail "the question went with the turn ($1)"
  note "the turn ended under the question"
  screenshot "turned-under-question-$1"
}

question_over_turn quit
answer_quit "$question"
wait_for "$QUIT_DEADLINE" manager_said saved || fail "\"Quitter\" did not let the end of the session go on"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the session manager's Die"
[ "$exit_status" = 0 ] || fail "the session manager's Die ended the program with status $exit_status"
[ -z "$(capture_files)" ] || fail "the capture that the user let go was saved: $(capture_files)"
stop_manager

question_over_turn keep
activate "$question"
xdotool key Return # "Ne pas quitter", the default button
wait_for 30 manager_said cancelled || fail "\"Ne pas quitter\" did not cancel the end of the session"
app_running || fail "the program ended although the capture was kept"
wait_for 30 gone "$question" || fail "the question stays after its answer"
activate "$capture"
xdotool key ctrl+q
wait_new_dialog "$(printf '%s\n%s\n' "$palette" "$capture")" "Ctrl+Q ended the program without asking" ||
  fail "Ctrl+Q asks nothing once the question over the turn has gone"
note "Ctrl+Q asks again: $dialog"
activate "$dialog"
xdotool key Escape
wait_for 30 gone "$dialog" || fail "Escape did not close Ctrl+Q's question"
app_running || fail "the program ended although the capture was kept"
kill -TERM "$app_pid"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after SIGTERM"
[ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
[ -n "$(capture_files)" ] || fail "SIGTERM did not save the unsaved capture"
exit 0
