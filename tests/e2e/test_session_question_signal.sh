#!/usr/bin/env bash
# The end of the session asks about the unsaved capture, and a quit signal comes while that
# question is up: the capture is saved, the question goes, and the session hears "go on", not a
# cancel (every other program's logout would stop for a program that is going away). Then the
# program ends with status 0.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

signals=("TERM" "HUP")
for signal in "${signals[@]}"; do
  note "case: $signal"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager ask
  ready_own
  with_capture
  before=$(printf '%s\n%s\n' "$palette" "$capture")
  signal_ours USR1 "$manager_pid"
  wait_for 30 manager_said interact || fail "the program did not ask to talk to the user ($signal)"
  up_dialog "session's question about the unsaved capture" "$before"
  screenshot "question-$signal"
  signal_ours "$signal" "$app_pid"
  wait_for "$QUIT_DEADLINE" manager_said saved || manager_said cancelled ||
    fail "the program did not answer the session's save request ($signal)"
  ! manager_said cancelled || fail "a quit signal during the session's question cancelled the end of the session ($signal)"
  manager_said interact-done || fail "the program did not give its leave to ask back ($signal)"
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after $signal during the session's question"
  [ "$exit_status" = 0 ] || fail "$signal ended the program with status $exit_status"
  [ -n "$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] || fail "the unsaved capture was not saved ($signal)"
  stop_manager
done
exit 0
