#!/usr/bin/env bash
# The settings folder removed while the program runs (a clean-up of ~/.config): Ctrl+Q makes it
# again and writes the settings there, and the next start reads them back (the palette comes
# back where it was left).
# shellcheck source=lib.sh
source "$E2E_LIB"


config="$XDG_CONFIG_HOME/settings-here"
export XDG_CONFIG_HOME="$config"
prefs="$config/Vantrel Prefs.txt"

start_to_palette
[ -d "$config" ] || fail "the start did not make the settings folder"
xdotool windowmove --sync "$palette" 300 260 2>/dev/null || xdotool windowmove "$palette" 300 260
sleep 0.5
moved=$(window_position "$palette")
note "palette moved to $moved"

rm -rf "$config"
note "settings folder removed"
quit_from_palette
[ -f "$prefs" ] || fail "the settings were written nowhere: no $prefs"
cp "$prefs" "$E2E_OUTPUT/prefs.txt"

start_app
palette=$(wait_window "Vantrel" 30) || fail "no palette on the second start"
wait_for 30 window_near "$palette" "$moved" || fail "the palette came back at $(window_position "$palette"), not at $moved: the settings were lost"
exit 0
