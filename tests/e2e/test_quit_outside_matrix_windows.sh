#!/usr/bin/env bash
# A quit from outside in each state where a window holds the interface, one slice of the table of
# quit_lib.sh: every state meets a quit signal, the end of the session that lets the program
# talk to the user and the one that does not; the program ends within its deadline each time.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

cases=(
  "about INT" "about session_ask" "about session_noask"
  "reminder HUP" "reminder session_ask" "reminder session_noask"
  "notice TERM" "notice session_ask" "notice session_noask"
)
for entry in "${cases[@]}"; do run_quit_case $entry; done
exit 0
