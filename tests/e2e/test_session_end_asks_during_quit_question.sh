#!/usr/bin/env bash
# Ctrl+Q asks about the unsaved capture, and while that question is up the session ends under a
# session manager that lets the program talk to the user: the user's answer decides. The
# question is asked again where the answer reaches the session manager; keeping the capture
# cancels the end of the session and the quit, "Quitter" lets both go on.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

earlier_settings
start_manager ask
start_own
joined
take_capture
wait_capture_file_taken

said_count() { grep -cx "$1" "$manager_out" || true; }

# Ctrl+Q and its question, then the end of the session; prints the question that the end of the
# session asks.
question_then_session_end() {
  local first second
  activate "$capture"
  xdotool key ctrl+q
  wait_new_dialog "$(printf '%s\n%s\n' "$palette" "$capture")" "the program ended without asking ($1)" ||
    fail "Ctrl+Q asked no question about the unsaved capture ($1)"
  first=$dialog
  note "Ctrl+Q's question: $first"
  local interacts cancels
  interacts=$(said_count interact)
  cancels=$(said_count cancelled)
  signal_ours USR1 "$manager_pid"
  wait_for 30 sh -c '[ "$(grep -cx interact "$0")" -gt "$1" ]' "$manager_out" "$interacts" ||
    fail "the program did not ask to talk to the user ($1)"
  wait_for 30 gone "$first" || fail "Ctrl+Q's question was not taken over by the end of the session ($1)"
  [ "$(said_count cancelled)" = "$cancels" ] || fail "the end of the session was cancelled before the user answered ($1)"
  wait_new_dialog "$(printf '%s\n%s\n%s\n' "$palette" "$capture" "$first")" "the program ended ($1)" ||
    fail "the end of the session asked no question ($1)"
  note "the session's question: $dialog"
  screenshot "question-$1"
}

question_then_session_end keep
activate "$dialog"
xdotool key Escape
wait_for 30 manager_said cancelled || fail "keeping the capture did not cancel the end of the session"
manager_said saved && fail "the session manager heard that saving is done although the capture was kept"
app_running || fail "the program ended although the capture was kept"
viewable "$capture" || fail "the capture window is gone"
note "kept: the end of the session was cancelled"

question_then_session_end quit
answer_quit "$dialog"
wait_for "$QUIT_DEADLINE" manager_said saved || fail "\"Quitter\" did not let the end of the session go on"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the end of the session"
[ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status"
[ -z "$(capture_files)" ] || fail "the capture that the user let go was saved: $(capture_files)"
exit 0
