#!/usr/bin/env bash
# A quit from outside with no capture on screen, one slice of the table of quit_lib.sh: idle,
# and the picker up. Idle meets a quit signal, the end of the session that lets the program talk
# to the user and the one that does not; the picker only signals here (the session with the
# picker up: test_session_while_picker.sh).
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

cases=(
  "idle TERM" "idle session_ask" "idle session_noask"
  "picker INT" "picker HUP"
)
for entry in "${cases[@]}"; do run_quit_case $entry; done
exit 0
