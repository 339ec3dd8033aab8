#!/usr/bin/env bash
# e2e-screen: 7680x4320x24
# An 8K capture turning, and the end of the session under a manager that lets the program talk to
# the user: the question about the unsaved capture comes up over the turn, and the turn ends
# under it. "Ne pas quitter" then cancels the end of the session, and the interface is the
# user's again: Ctrl+Q still asks, and a signal still ends the program, the capture saved. The
# turn is held at its start until the question is up, however fast the machine turns.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=busy_holders_lib.sh
source "$(dirname "$E2E_LIB")/busy_holders_lib.sh"
trap 'open_turn_gate; stop_all' EXIT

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
signal_ours TERM "$app_pid"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after SIGTERM"
[ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
[ -n "$(capture_files)" ] || fail "SIGTERM did not save the unsaved capture"
exit 0
