#!/usr/bin/env bash
# SIGTERM while the program waits for the screenshot tool (its picker is up, nobody picks): the
# tool ends too, and the program quits through its quit sequence at once, its settings written,
# rather than when someone is done with the picker.
# shellcheck source=lib.sh
source "$E2E_LIB"

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
start_to_palette
[ ! -e "$prefs" ] || fail "a fresh home already has settings"


xdotool windowactivate --sync "$palette" 2>/dev/null || true
xdotool key ctrl+shift+a
wait_for 30 picker_shown || fail "no picker after Ctrl+Shift+A"
note "picker of the tool $tool_pid shown; SIGTERM to the program"
signal_ours TERM "$app_pid"
wait_exit 60 || fail "the program still runs 60 s after SIGTERM while its picker was up"
[ "$exit_status" = 0 ] || fail "SIGTERM during the capture ended the program with status $exit_status"
! ours "$tool_pid" || fail "the screenshot tool still runs after the program quit"
[ -f "$prefs" ] || fail "no settings written after SIGTERM during the capture"
exit 0
