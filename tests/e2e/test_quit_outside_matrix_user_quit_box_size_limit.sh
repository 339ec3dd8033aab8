#!/usr/bin/env bash
# The user's quit cannot write the settings because the disk takes no more bytes (a file-size
# limit on the program), and tells it in its box; the session's save request that comes while
# the box is up is answered, with leave to ask and without, with the news that the save failed
# (the manager logs "unsuccessful"), and the program ends at the session's Die without writing
# the settings a second time.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
# shellcheck source=user_quit_outside_lib.sh
source "$(dirname "$E2E_LIB")/user_quit_outside_lib.sh"
trap 'writable_again "$XDG_CONFIG_HOME" "$HOME"; stop_all' EXIT

cases=("user_settings_box_size_limit session_noask" "user_settings_box_size_limit session_ask")
for entry in "${cases[@]}"; do run_user_quit_case $entry; done
exit 0
