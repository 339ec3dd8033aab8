#!/usr/bin/env bash
# A session manager that takes the connection and never answers (wedged, or stopped in its
# terminal) does not hold the start: the palette comes up, standard error says once that the
# program goes on without the session, and SIGTERM ends the program with status 0.
# shellcheck source=lib.sh
source "$E2E_LIB"

socket_path="$E2E_OUTPUT/silent-manager"
listener_out="$E2E_OUTPUT/silent-manager.out"
rm -f "$socket_path"
python3 "$(dirname "$E2E_LIB")/silent_listener.py" "$socket_path" >"$listener_out" 2>&1 &
listener_pid=$!
trap 'stop_app; stop_ours "$listener_pid"' EXIT
wait_for 30 grep -qx listening "$listener_out" || fail "the silent manager did not start"
host=$(hostname)
export SESSION_MANAGER="unix/$host:$socket_path"

start_to_palette
wait_for 60 grep -qx accepted "$listener_out" || fail "the program did not connect to the manager"
said() { grep -c 'goes on without the session' "$E2E_OUTPUT/vantrel.out" || true; }
wait_for 60 grep -q 'goes on without the session' "$E2E_OUTPUT/vantrel.out" ||
  fail "standard error does not say that the program runs without the session"
app_running || fail "the program ended without its session"
signal_ours TERM "$app_pid"
wait_exit 60 || fail "the program still runs 60 s after SIGTERM"
[ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
[ "$(said)" = 1 ] || fail "standard error said $(said) times that the program runs without the session"
exit 0
