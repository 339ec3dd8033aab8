#!/usr/bin/env bash
# The end of the session under a session manager, with an unsaved capture on screen:
# - when the session manager lets the program talk to the user, it asks about the capture, and
#   keeping it (Escape, like "Ne pas quitter") cancels the end of the session;
# - when it does not, the capture is saved into the capture folder under the name that Save
#   would give it, and the program ends through its quit sequence.
# shellcheck source=lib.sh
source "$E2E_LIB"

session_manager=$(helper session_manager -lSM -lICE)
manager_pid=''
stop_all() {
  stop_ours "$manager_pid"
  stop_app
}

# Starts the session manager and the program as its client, with a capture taken.
start_session() {
  "$session_manager" "$1" >"$E2E_OUTPUT/manager-$1.out" 2>&1 &
  manager_pid=$!
  wait_for 30 grep -q '^SESSION_MANAGER=' "$E2E_OUTPUT/manager-$1.out" || fail "the session manager did not start"
  SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$E2E_OUTPUT/manager-$1.out")
  export SESSION_MANAGER
  start_to_palette
  trap stop_all EXIT
  wait_for 30 grep -qx registered "$E2E_OUTPUT/manager-$1.out" || fail "the program did not join the session"
  take_capture
}
said() { grep -qx "$1" "$E2E_OUTPUT/manager-$2.out"; }

start_session ask
signal_ours USR1 "$manager_pid"
wait_for 30 said interact ask || fail "the program did not ask to talk to the user at the end of the session"
question=$(other_window "$palette" "$capture")
[ -n "$question" ] || fail "no question about the unsaved capture at the end of the session"
screenshot "session-question"
xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key Escape
wait_for 30 said cancelled ask || fail "keeping the capture did not cancel the end of the session"
app_running || fail "the program ended although the capture was kept"
viewable "$capture" || fail "the capture window is gone"
note "kept: the end of the session was cancelled"
stop_ours "$manager_pid"
signal_ours KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=''

ls "$HOME"/Capt*.png 2>/dev/null && fail "a capture file was written although the user was asked"
start_session noask
signal_ours USR1 "$manager_pid"
wait_for 30 said saved noask || fail "the program did not answer the session's save request"
wait_exit 60 || fail "the program still runs 60 s after the end of the session"
[ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status"
saved=$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)
[ -n "$saved" ] || fail "the unsaved capture was not saved into the capture folder"
note "saved $(basename "$saved")"
exit 0
