#!/usr/bin/env bash
# The session manager learns how to start the program again: its restart command is the
# program's path with the id the manager gave it, its clone command the path alone. Started
# again by that command (as a session is restored), the program joins the session under the
# same id, and offers the same restart command again.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

restart_line() { sed -n 's/^restart: //p' "$manager_out" | tail -1; }

start_manager noask
ready_own
wait_for 30 grep -q '^restart: ' "$manager_out" || fail "the program gave the manager no restart command"
read -r -a restart <<<"$(restart_line)"
note "restart command: ${restart[*]}"
[ "${#restart[@]}" = 3 ] && [ "${restart[1]}" = --sm-client-id ] && [ -n "${restart[2]}" ] ||
  fail "the restart command does not carry the client id: ${restart[*]}"
[ -x "${restart[0]}" ] && [ "${restart[0]:0:1}" = / ] || fail "the restart command's program is not an absolute path"
grep -qx "clone: ${restart[0]}" "$manager_out" || fail "the clone command is not the program alone: $(grep '^clone' "$manager_out")"
id=${restart[2]}
signal_ours TERM "$app_pid"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs after SIGTERM"
stop_manager

# The session restored: the manager starts the program by its restart command.
start_manager noask
VANTREL_BIN=${restart[0]} start_app "${restart[@]:1}"
palette=$(wait_window "Vantrel" 60) || fail "no palette after the restart"
joined
grep -qx "previous-id: $id" "$manager_out" || fail "the program did not come back as $id: $(grep previous "$manager_out" || true)"
wait_for 30 grep -q '^restart: ' "$manager_out" || fail "no restart command after the restart"
[ "$(restart_line)" = "${restart[*]}" ] || fail "the restart command changed: $(restart_line)"
signal_ours TERM "$app_pid"
wait_exit "$QUIT_DEADLINE" || fail "the restarted program still runs after SIGTERM"
[ "$exit_status" = 0 ] || fail "SIGTERM ended the restarted program with status $exit_status"
exit 0
