#!/usr/bin/env bash
# The end of the session, nobody to ask, with an unsaved capture and a capture folder that cannot
# be written: the capture goes to the Desktop for this once, and the settings still name the
# user's own capture folder.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap 'writable_again "$HOME/Captures"; stop_all' EXIT

mkdir -p "$HOME/Captures" "$HOME/Desktop"
earlier_settings "$HOME/Captures"
start_manager noask
start_own
joined
take_capture
wait_for 60 sh -c '[ -z "$(ls -A "$0")" ]' "$HOME/Captures" || fail "the tool's file stays in the capture folder"
read_only_now "$HOME/Captures"
signal_ours USR1 "$manager_pid"
wait_for "$QUIT_DEADLINE" manager_said saved || fail "the program did not answer the session's save request"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the end of the session"
[ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status"
saved=$(find "$HOME/Desktop" -maxdepth 1 -name 'Capt *.png' -print -quit)
[ -n "$saved" ] || fail "the unsaved capture was not saved on the Desktop"
note "saved $saved"
# (A read-only mount makes the folder a volume of its own, which its colon path then names.)
stored=$(grep '^Chemin DossImgCapt' "$prefs")
[[ $stored == *Captures: ]] && [[ $stored != *Desktop* ]] ||
  fail "the settings no longer name the user's capture folder: $stored"
exit 0
