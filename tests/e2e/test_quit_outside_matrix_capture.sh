#!/usr/bin/env bash
# A quit from outside around a capture, one slice of the table of quit_lib.sh: idle, the picker
# up, an unsaved capture on screen, the question about it up. Every state meets a quit signal,
# the end of the session that lets the program talk to the user and the one that does not (the
# picker only signals: while it is up the program waits for the tool, and the session's request
# is heard once the tool is done); the program ends within its deadline each time, with the
# capture saved unless the user let it go.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

cases=(
  "idle TERM" "idle session_ask" "idle session_noask"
  "picker INT" "picker HUP"
  "capture_pending TERM" "capture_pending session_ask" "capture_pending session_noask"
  "question INT" "question session_ask" "question session_noask"
)
for entry in "${cases[@]}"; do run_quit_case $entry; done
exit 0
