#!/usr/bin/env bash
# A quit from outside at every stage of the user's own quit, one slice of the quit table: while
# its question about the unsaved capture is up, and while the box that follows the question
# tells that the settings could not be written. Each meets a quit signal and the end of the
# session; the program ends within its deadline each time, writes nothing twice and loses
# nothing.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
# shellcheck source=user_quit_outside_lib.sh
source "$(dirname "$E2E_LIB")/user_quit_outside_lib.sh"
trap 'writable_again "$XDG_CONFIG_HOME" "$HOME"; stop_all' EXIT

cases=(
  "user_question_then_box HUP" "user_question_then_box session_noask"
  "user_question INT" "user_question session_die"
)
for entry in "${cases[@]}"; do run_user_quit_case $entry; done
exit 0
