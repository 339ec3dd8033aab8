#!/usr/bin/env bash
# A quit from outside at every stage of the user's own quit, one slice of the quit table: while
# its box tells that the settings could not be written. It meets a quit signal and the end of
# the session (with and without leave to ask, and a bare Die); the program ends within its
# deadline each time, writes nothing twice and loses nothing.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
# shellcheck source=user_quit_outside_lib.sh
source "$(dirname "$E2E_LIB")/user_quit_outside_lib.sh"
trap 'writable_again "$XDG_CONFIG_HOME" "$HOME"; stop_all' EXIT

cases=(
  "user_settings_box TERM" "user_settings_box session_noask" "user_settings_box session_ask"
  "user_settings_box session_die"
)
for entry in "${cases[@]}"; do run_user_quit_case $entry; done
exit 0
