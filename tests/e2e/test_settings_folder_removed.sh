#!/usr/bin/env bash
# The settings folder removed while the program runs (a clean-up of ~/.config): Ctrl+Q makes it
# again and writes the settings there, and the next start reads them back (the palette comes
# back where it was left). When the folder cannot be made again (a file stands in its place),
# the quit tells why in the program's language, not in the system's words.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"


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

start_to_palette
wait_for 30 window_near "$palette" "$moved" || fail "the palette came back at $(window_position "$palette"), not at $moved: the settings were lost"

rm -rf "$config"
: >"$config"
note "a file stands where the settings folder was"
before=$(app_windows)
activate "$palette"
xdotool key ctrl+q
wait_new_dialog "$before" || fail "nothing told that the settings folder cannot be made"
told=$(message_text "$dialog")
note "told: $(echo "$told" | tr '\n' '|')"
echo "$told" | grep -qxF "un élément du chemin n’est pas un dossier" || fail "the reason is not in French: $told"
press_return_in "$dialog"
wait_exit 60 || fail "the program still runs 60 s after the message"
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
exit 0
