#!/usr/bin/env bash
# A capture that the disk refuses (here a file-size limit put on the running program, which the
# screenshot command inherits, as a full disk): Ctrl+Z tells the user in a message of its own,
# with no capture window when none was shown; with the capture window already shown, it comes
# back with its own picture under its own name (a save offers to replace the file of that name),
# and nothing is left in the capture folder. The reason is told in the program's language. Once
# the disk takes bytes again, captures work.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

# A desktop of many colours: its capture is far larger than the limit.
"$(helper root_pattern -lX11)" || fail "cannot set the desktop pattern"
xrefresh

captures() { find "$HOME" -maxdepth 1 -name 'Capt *' -print | sort; }
limit() { prlimit --pid "$app_pid" --fsize="$1": || fail "cannot set the program's file-size limit to $1"; }
# Ctrl+Z from the palette, then the message of the refused capture; sets message to its id.
refused_capture() {
  capture_to_dialog "the program died during the refused capture" ||
    fail "no message told that the capture could not be written"
  message=$dialog
  note "told in window $message"
}
close_message() { press_return_in "$message" "the message did not close"; }

start_to_palette

note "no capture window yet"
limit 4096
refused_capture
screenshot "refused-without-window"
others=$(app_windows | grep -vx "$palette" | grep -vx "$message" || true)
[ -z "$others" ] || fail "a window besides the palette and the message came up: $(window_title "$(echo "$others" | head -n 1)")"
[ -z "$(captures)" ] || fail "the refused capture left files: $(captures)"
# The system's reason in the program's language, not the tool's English.
told=$(message_text "$message")
note "told: $told"
[ "$told" = "La capture n’a pas pu être enregistrée : le fichier dépasse la taille permise" ] ||
  fail "the message is not wholly French: $told"
close_message
grep -q 'File too large' "$E2E_OUTPUT/vantrel.out" || note "(the program's log was cut by the limit too)"
limit unlimited

note "a capture that works, saved under its name"
take_capture
save_capture
first=$(captures)
note "saved $first"

note "the capture window shown"
limit 4096
refused_capture
wait_for 30 viewable "$capture" || fail "the capture window did not come back"
screenshot "refused-with-window"
close_message
limit unlimited
[ "$(captures)" = "$first" ] || fail "the refused capture changed the capture folder: $(captures)"

# The window still holds the saved capture under its name: saving it asks to replace that file.
activate "$capture"
windows_before=$(app_windows | wc -l)
xdotool key ctrl+s
wait_for 30 test "$(app_windows | wc -l)" -gt "$windows_before" || fail "no replace question: the window's name is no longer its picture's"
screenshot "replace-question"
xdotool key Escape
sleep 0.5
[ "$(captures)" = "$first" ] || fail "the save went elsewhere: $(captures)"

quit_from_palette "(did it ask about an unsaved capture?)"
exit 0
