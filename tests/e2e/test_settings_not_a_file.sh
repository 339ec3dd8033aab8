#!/usr/bin/env bash
# Where the settings file should be stands a named pipe (something else writes the settings
# there, or a mistake made it): the program starts all the same, says that it is not a file and
# takes its default settings; at quit the pipe is left as it is, nothing is written in its place,
# and the user hears that the settings of this session were not saved.
# Before, the start waited for ever on the pipe for something to write into it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
mkdir -p "$XDG_CONFIG_HOME"
mkfifo "$prefs"

start_app
# The notice comes before the palette, which the start then shows.
wait_other_window "" || fail "nothing came up within 30 s: the start waits on the named pipe"
notice=$window
screenshot "notice"
told=$(message_text "$notice")
note "told: $told"
echo "$told" | grep -qF "“$prefs” n’est pas un fichier ordinaire" || fail "the notice does not name the pipe: $told"
press_return_in "$notice"

palette=$(wait_window "Vantrel" 30) || fail "no palette after the notice"
# The defaults of a first start: the about window comes up too.
wait_other_window "$palette" || fail "no first-run about window with the default settings"
note "closing $(window_title "$window")"
press_return_in "$window"

# The quit says that the settings are not written, and leaves the pipe.
activate "$palette"
before=$(app_windows)
xdotool key ctrl+q
wait_new_dialog "$before" || fail "the quit did not tell that the settings were not written"
told=$(message_text "$dialog")
note "told at quit: $told"
echo "$told" | grep -qF "n’ont pas été enregistrés" || fail "the quit's message does not say the settings were not saved: $told"
press_return_in "$dialog"
wait_exit 30 || fail "the program still runs 30 s after Ctrl+Q"
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
[ -p "$prefs" ] || fail "the quit replaced the named pipe: $(ls -l "$prefs")"
exit 0
