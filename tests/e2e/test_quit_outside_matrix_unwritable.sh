#!/usr/bin/env bash
# A quit from outside when something cannot be written, one slice of the table of quit_lib.sh:
# the settings folder read-only, the capture folder read-only with an unsaved capture (it goes
# to the Desktop). Every state meets a quit signal, the end of the session that lets the program
# talk to the user and the one that does not; the program ends within its deadline each time.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap 'writable_again "$XDG_CONFIG_HOME" "$HOME"; stop_all' EXIT

cases=(
  "settings_unwritable HUP" "settings_unwritable session_ask" "settings_unwritable session_noask"
  "capture_folder_unwritable TERM" "capture_folder_unwritable session_ask" "capture_folder_unwritable session_noask"
)
for entry in "${cases[@]}"; do run_quit_case $entry; done
exit 0
