#!/usr/bin/env bash
# Capture > Selection from the program while another program holds the pointer: the picker
# gives up after a short while, the program comes back with its palette and stays usable, tells
# why wholly in its language (the tool's reason once came in English inside the French message),
# and once the pointer is free the next selection works.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
# shellcheck source=files_lib.sh
source "$here/files_lib.sh"
pattern_desktop

holder_pid=''
release() {
  stop_ours "$holder_pid"
  holder_pid=''
}

start_to_palette
trap 'stop_app; release' EXIT
activate "$palette"

note "the pointer held by another client; the keyboard stays free for the shortcut"
"$grab_helper" hold-pointer >"$E2E_OUTPUT/holder.out" 2>&1 &
holder_pid=$!
wait_for 30 grep -qx held "$E2E_OUTPUT/holder.out" || fail "the helper could not take the pointer: $(cat "$E2E_OUTPUT/holder.out")"
xdotool key ctrl+shift+a
wait_for 30 gone "$palette" || fail "Ctrl+Shift+A started no capture (the palette stays)"
started=$EPOCHSECONDS
wait_for 30 viewable "$palette" || fail "the palette did not come back after the picker gave up"
note "the palette came back after $(($EPOCHSECONDS - started)) s"
app_running || fail "the program ended"
grep -q 'cannot take the' "$E2E_OUTPUT/vantrel.out" ||
  fail "the picker's reason did not reach the program: $(cat "$E2E_OUTPUT/vantrel.out")"
# The failure is told in a message of its own, not shown as a capture.
message=$(other_window "$palette")
[ -n "$message" ] || fail "the failed capture was not told"
window_type "$message" | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "a window other than a message came up for a capture that failed"
note "message: $message ($(window_title "$message"))"
# Its text is read with the pointer, which the holder lets go first.
release
told=$(message_text "$message")
note "told: $told"
[ "$told" = "La capture n’a pas pu être enregistrée : un autre programme a retenu le pointeur pendant 3 s" ] ||
  fail "the message is not wholly French: $told"
press_return_in "$message" "the message did not close"

note "the pointer let go: the next selection works"
release
activate "$palette"
xdotool key ctrl+shift+a
wait_for 30 input_grabbed || fail "the picker did not take the keyboard and the pointer"
drag 101 103 301 207
capture=$(other_window "$palette")
[ -n "$capture" ] || fail "no capture window after the selection"
save_capture
same_as_screen selection "$saved" 101 103 200 104 72
exit 0
