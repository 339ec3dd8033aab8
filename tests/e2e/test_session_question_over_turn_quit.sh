#!/usr/bin/env bash
# e2e-screen: 7680x4320x24
# An 8K capture turning, and the end of the session under a manager that lets the program talk to
# the user: the question about the unsaved capture comes up over the turn, and the turn ends
# under it. "Quitter" then lets the session end, and the manager's Die ends the program: the
# interface is free again once the question has gone. The turn is held at its start until the
# question is up, however fast the machine turns.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=busy_holders_lib.sh
source "$(dirname "$E2E_LIB")/busy_holders_lib.sh"
trap 'open_turn_gate; stop_all' EXIT

question_over_turn quit
answer_quit "$question"
wait_for "$QUIT_DEADLINE" manager_said saved || fail "\"Quitter\" did not let the end of the session go on"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the session manager's Die"
[ "$exit_status" = 0 ] || fail "the session manager's Die ended the program with status $exit_status"
[ -z "$(capture_files)" ] || fail "the capture that the user let go was saved: $(capture_files)"
stop_manager
exit 0
