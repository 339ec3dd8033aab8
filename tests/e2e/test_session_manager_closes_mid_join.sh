#!/usr/bin/env bash
# A session manager that breaks off the handshake (crashed, or refusing the client), at several
# points of it, leaves the program working without the session: the palette comes up, standard
# error says once that the manager could not be joined, and SIGTERM ends the program with
# status 0.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
relay_pid=''
trap 'stop_all; stop_ours "$relay_pid"' EXIT

# The bytes the manager says before the cut: within the connection's setup, within the session
# protocol's setup, within the client's registration.
for said in 8 40 100; do
  note "case: cut after $said bytes from the manager"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager noask
  target=$(echo "$SESSION_MANAGER" | tr , '\n' | sed -n 's|^unix/[^:]*:||p' | head -n 1)
  socket_path="$E2E_OUTPUT/cutting-$said"
  relay_out="$E2E_OUTPUT/cutting-$said.out"
  rm -f "$socket_path"
  python3 "$(dirname "$E2E_LIB")/cutting_relay.py" "$socket_path" "$target" "$said" >"$relay_out" 2>&1 &
  relay_pid=$!
  wait_for 30 grep -qx listening "$relay_out" || fail "the cutting manager did not start"
  host=$(hostname)
  export SESSION_MANAGER="unix/$host:$socket_path"
  earlier_settings
  start_own
  wait_for 60 grep -qx cut "$relay_out" || fail "the handshake was not broken off ($said bytes)"
  wait_for 60 eval 'grep -q "could not be joined" "$E2E_OUTPUT/vantrel.out" || ! app_running' ||
    fail "standard error does not say that the session could not be joined ($said bytes)"
  app_running || { wait_exit 0 || true; fail "the cut ended the program with status $exit_status ($said bytes)"; }
  signal_ours TERM "$app_pid"
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs after SIGTERM ($said bytes)"
  [ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status ($said bytes)"
  lines=$(grep -c 'session' "$E2E_OUTPUT/vantrel.out" || true)
  [ "$lines" = 1 ] || fail "standard error told $lines lines about the session ($said bytes): $(tr '\n' '|' <"$E2E_OUTPUT/vantrel.out")"
  stop_ours "$relay_pid"
  relay_pid=''
  stop_manager
done
exit 0
