#!/usr/bin/env bash
# The end of the session under a session manager that lets nobody be asked:
# - when the settings cannot be written, the program answers the session manager and ends,
#   telling the failure on standard error instead of in a message box;
# - when an unsaved capture can go nowhere (the capture folder, the Desktop and the home folder
#   all read-only), likewise: the capture is told lost on standard error.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap 'writable_again "$XDG_CONFIG_HOME" "$HOME"; stop_all' EXIT

session_end_ends() {
  signal_ours USR1 "$manager_pid"
  wait_for "$QUIT_DEADLINE" manager_said saved || fail "the program did not answer the session's save request ($1)"
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the end of the session ($1)"
  [ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status ($1)"
  stop_manager
}

note "case: settings unwritable"
earlier_settings
read_only_at_start=("$XDG_CONFIG_HOME")
start_manager noask
start_own
joined
session_end_ends "settings unwritable"
grep -q 'PrefsSauver, problem while writing file!' "$E2E_OUTPUT/vantrel.out" ||
  fail "the failure to write the settings was not told on standard error"
writable_again "$XDG_CONFIG_HOME"

note "case: no folder takes the capture"
read_only_at_start=()
start_manager noask
start_own
joined
take_capture
wait_capture_file_taken
read_only_now "$HOME"
session_end_ends "no folder for the capture"
grep -q 'capture could not be written anywhere' "$E2E_OUTPUT/vantrel.out" ||
  fail "the lost capture was not told on standard error: $(cat "$E2E_OUTPUT/vantrel.out")"
exit 0
