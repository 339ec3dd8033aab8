#!/usr/bin/env bash
# A quit from outside at every stage of the user's own quit, one slice of the quit table: after
# the user kept the capture by "Ne pas quitter". It meets a quit signal and the end of the
# session that lets the program ask; the program ends within its deadline each time and loses
# nothing.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
# shellcheck source=user_quit_outside_lib.sh
source "$(dirname "$E2E_LIB")/user_quit_outside_lib.sh"
trap 'writable_again "$XDG_CONFIG_HOME" "$HOME"; stop_all' EXIT

cases=("user_kept_capture TERM" "user_kept_capture session_ask")
for entry in "${cases[@]}"; do run_user_quit_case $entry; done
exit 0
