#!/usr/bin/env bash
# An id given with --sm-client-id that no session manager makes (far too long for the session
# library, or with characters of a path or a shell) is dropped with one line on standard error:
# under the session manager the program comes up, joins as a new client, and gives the manager
# a restart command with its new id.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

long_id=1$(head -c 1200 /dev/zero | tr '\0' a)
ids=("$long_id" "1abc/../x y")
for id in "${ids[@]}"; do
  note "case: an id of ${#id} bytes: ${id:0:20}"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager noask
  earlier_settings
  start_app --sm-client-id "$id"
  palette=$(wait_window "Vantrel" 60) || fail "no palette with an id of ${#id} bytes (status: $(wait "$app_pid"; echo $?))"
  joined
  grep -q '^previous-id:' "$manager_out" && fail "the program joined under the id given"
  wait_for 30 grep -q '^restart: ' "$manager_out" || fail "the program gave the manager no restart command"
  read -r -a restart <<<"$(sed -n 's/^restart: //p' "$manager_out" | tail -1)"
  [ "${restart[1]:-}" = --sm-client-id ] && [ -n "${restart[2]:-}" ] && [ "${restart[2]}" != "$id" ] ||
    fail "the restart command does not carry a new id: ${restart[*]:0:2}"
  lines=$(grep -c -- '--sm-client-id' "$E2E_OUTPUT/vantrel.out" || true)
  [ "$lines" = 1 ] || fail "standard error told $lines times of the id dropped"
  signal_ours TERM "$app_pid"
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs after SIGTERM"
  [ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
  stop_manager
done
exit 0
