# Another program in the tests' session beside ours (session_peer.c), for the tests that source
# this after lib.sh and quit_lib.sh: it joins the session manager that runs, and at a logout with
# leave to ask it keeps its data once told to, which calls the end off for the whole session.
# shellcheck shell=bash

session_peer=$(helper session_peer -lSM -lICE)
peer_pid=''
peer_out=''

start_peer() {
  peer_out="$E2E_OUTPUT/peer-$SECONDS-$RANDOM.out"
  "$session_peer" >"$peer_out" 2>&1 &
  peer_pid=$!
  wait_for 30 grep -qx registered "$peer_out" || fail "the other program did not join the session"
}
peer_said() { grep -qx "$1" "$peer_out"; }
stop_peer() {
  stop_ours "$peer_pid"
  peer_pid=''
}
# Waits until the manager has heard from as many clients as given.
clients_joined() {
  wait_for 30 sh -c '[ "$(grep -cx registered "$0")" -ge "$1" ]' "$manager_out" "$1" ||
    fail "the session manager has not $1 clients"
}
