#!/usr/bin/env bash
# The plain message of a notice at start-up is a modal window as dialog_frames_lib.sh checks it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=dialog_frames_lib.sh
source "$(dirname "$E2E_LIB")/dialog_frames_lib.sh"

# The plain message of the program's own notices: at start-up, a settings folder that cannot be
# made (its parent is a file).
: >"$HOME/blocked"
XDG_CONFIG_HOME="$HOME/blocked/config" start_app
notice=$(new_window) || fail "no notice that the settings folder cannot be made"
check_modal notice "$notice" ''
wait_window "Vantrel" 30 >/dev/null || fail "no palette after the notice"
stop_app
exit 0
