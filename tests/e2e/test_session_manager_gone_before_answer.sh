#!/usr/bin/env bash
# A session manager that asks for a save and goes away before the program's answer reaches it
# (killed, crashed, or its session torn down) does not take the program with it: writing the
# answer to the broken connection ends neither the program (no SIGPIPE) nor the unsaved capture.
# Standard error says once that the connection broke, and a later SIGTERM ends the program with
# status 0, the capture saved. The program is stopped while the manager asks and goes, so that
# the request is surely read, and answered, after the manager has gone.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap '! ours "${app_pid:-}" || kill -CONT "$app_pid" 2>/dev/null || true; stop_all' EXIT

# True while the program's end of its connection to the manager holds bytes it has not read.
unread_from_manager() {
  ss -xpn | awk -v manager="pid=$manager_pid," -v app="pid=$app_pid," '
    index($0, manager) { mine[$6] = 1 }
    index($0, app) { queued[$8] = $3 }
    END { for (peer in queued) if ((peer in mine) && queued[peer] > 0) found = 1; exit !found }'
}

# REQUEST: the manager's signal for it (USR2 a checkpoint, USR1 a logout without interaction).
for request in USR2 USR1; do
  note "case: SIG$request to the manager, which goes before the answer"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager noask
  ready_own
  with_capture
  signal_ours STOP "$app_pid"
  signal_ours "$request" "$manager_pid"
  wait_for 30 unread_from_manager || fail "the manager's request did not reach the stopped program"
  kill_manager
  signal_ours CONT "$app_pid"
  wait_for 60 eval 'grep -q "connection to the session manager broke" "$E2E_OUTPUT/vantrel.out" || ! app_running' ||
    fail "standard error does not say that the session's connection broke (SIG$request)"
  if ! app_running; then
    wait_exit 0 || true
    fail "answering a manager that was gone ended the program with status $exit_status (SIG$request)"
  fi
  signal_ours TERM "$app_pid"
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs after SIGTERM (SIG$request)"
  [ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status (SIG$request)"
  told=$(grep -c 'connection to the session manager broke' "$E2E_OUTPUT/vantrel.out" || true)
  [ "$told" = 1 ] || fail "standard error told $told times that the connection broke (SIG$request)"
  [ -n "$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] ||
    fail "the unsaved capture was not saved (SIG$request)"
  unset SESSION_MANAGER
done
exit 0
