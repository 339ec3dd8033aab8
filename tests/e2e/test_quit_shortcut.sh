#!/usr/bin/env bash
# Ctrl+Q runs the quit sequence: the program ends by itself with status 0 and leaves its
# preferences file behind.
# shellcheck source=lib.sh
source "$E2E_LIB"

start_to_palette
activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q"
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
prefs=$(find "$HOME" "$XDG_CONFIG_HOME" -name 'Vantrel Prefs.txt' -print -quit)
[ -n "$prefs" ] || fail "no preferences file was written"
note "preferences written to $prefs"
head -n 5 "$prefs"
exit 0
