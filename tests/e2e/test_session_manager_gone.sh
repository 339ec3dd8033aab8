#!/usr/bin/env bash
# A session manager that goes away mid-session leaves the program working, without its session:
# standard error says once that the connection broke, and SIGTERM still ends the program with
# status 0, its settings written.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

start_manager noask
ready_own
kill_manager
told() { grep -c 'connection to the session manager broke' "$E2E_OUTPUT/vantrel.out" || true; }
wait_for 60 grep -q 'connection to the session manager broke' "$E2E_OUTPUT/vantrel.out" ||
  fail "standard error does not say that the session's connection broke"
app_running || fail "the program ended with its session manager"
signal_ours TERM "$app_pid"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs after SIGTERM"
[ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
[ "$(told)" = 1 ] || fail "standard error told $(told) times that the connection broke"
[ -f "$prefs" ] && ! grep -q '^Date Launch :@: 2020' "$prefs" || fail "the settings were not written"
exit 0
