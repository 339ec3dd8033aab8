#!/usr/bin/env bash
# A quit from outside around an unsaved capture, one slice of the table of quit_lib.sh: the
# capture on screen, and the question about it up. Each meets a quit signal, the end of the
# session that lets the program talk to the user and the one that does not.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

cases=(
  "capture_pending TERM" "capture_pending session_ask" "capture_pending session_noask"
  "question INT" "question session_ask" "question session_noask"
)
for entry in "${cases[@]}"; do run_quit_case $entry; done
exit 0
