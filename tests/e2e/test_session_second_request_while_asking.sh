#!/usr/bin/env bash
# The session's question about the unsaved capture is up, and a second save request comes that
# lets nobody be asked (the session manager told to end while its logout waits on the user): the
# capture is saved, the question goes as a quit from outside closes it, and the session hears
# the answers in the protocol's order, "go on" before "saved" and nothing after. The program
# then ends with status 0.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

# The line of the manager's output where the word first comes; empty when it never does.
said_at() { grep -nx -m1 "$1" "$manager_out" | cut -d: -f1; }

earlier_settings
start_manager ask
start_own
joined
with_capture
signal_ours USR1 "$manager_pid"
wait_for 30 manager_said interact || fail "the program did not ask to talk to the user"
up_dialog "session's question about the unsaved capture" "$(printf '%s\n%s\n' "$palette" "$capture")"
question=$dialog
screenshot "session-question"

signal_ours VTALRM "$manager_pid" # the second request: nobody may be asked
wait_for "$QUIT_DEADLINE" manager_said saved || fail "the program did not answer the second save request"
wait_for 30 gone "$question" || fail "the session's question stayed up after the second request"
done_at=$(said_at interact-done)
saved_at=$(said_at saved)
note "the manager heard: $(sed -n '/^interact$/,$p' "$manager_out" | tr '\n' ' ')"
[ -n "$done_at" ] && [ "$done_at" -lt "$saved_at" ] ||
  fail "the leave to talk was not given back before \"saved\": $(tr '\n' ' ' <"$manager_out")"
! manager_said cancelled || fail "the second request cancelled the end of the session"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the end of the session"
[ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status"
[ "$(grep -cx 'interact-done' "$manager_out")" = 1 ] ||
  fail "the leave to talk was given back more than once: $(tr '\n' ' ' <"$manager_out")"
[ -n "$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] || fail "the unsaved capture was not saved"
exit 0
