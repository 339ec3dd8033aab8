#!/usr/bin/env bash
# A quit from outside while a dialog is up, one slice of the table of quit_lib.sh: the colour
# and the open dialogs each meet a quit signal, the end of the session that lets the program talk
# to the user and the one that does not; the program ends within its deadline each time.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

cases=(
  "colour_dialog INT" "colour_dialog session_ask" "colour_dialog session_noask"
  "file_dialog HUP" "file_dialog session_ask" "file_dialog session_noask"
)
for entry in "${cases[@]}"; do run_quit_case $entry; done
exit 0
