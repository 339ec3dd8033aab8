#!/usr/bin/env bash
# A checkpoint of the session (a save request that does not end it) writes the settings and
# leaves an unsaved capture as it is: no question, whether the program may talk to the user or
# not, nothing written unasked, and a later Ctrl+Q still asks about the capture.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

earlier_settings
start_manager ask
start_own
joined
take_capture
wait_capture_file_taken
windows=$(app_windows)

checkpoint() {
  local said_before
  said_before=$(grep -cx checkpoint-saved "$manager_out" || true)
  signal_ours "$1" "$manager_pid"
  wait_for "$QUIT_DEADLINE" sh -c '[ "$(grep -cx checkpoint-saved "$0")" -gt "$1" ]' "$manager_out" "$said_before" ||
    fail "the program did not answer the checkpoint ($2)"
  dialog_besides "$windows" >/dev/null && fail "a question came up at a checkpoint ($2)"
  grep -q '^Date Launch :@: 2020' "$prefs" && fail "the checkpoint did not write the settings ($2)"
  [ -z "$(capture_files)" ] || fail "the checkpoint saved the capture unasked ($2): $(capture_files)"
  app_running || fail "the program ended at a checkpoint ($2)"
  earlier_settings # written again, to see the next checkpoint's write
}
checkpoint USR2 "interaction allowed"
checkpoint HUP "no interaction"

activate "$capture"
xdotool key ctrl+q
wait_new_dialog "$windows" "the program ended without asking: the capture was marked saved" ||
  fail "Ctrl+Q after the checkpoints asked nothing about the unsaved capture"
activate "$dialog"
xdotool key Escape
wait_for 30 gone "$dialog" || fail "Escape did not close the question"
app_running || fail "the program ended although the capture was kept"
exit 0
