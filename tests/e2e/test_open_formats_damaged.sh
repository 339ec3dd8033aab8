#!/usr/bin/env bash
# A damaged file opened through Capture > Open (Ctrl+Shift+I) and the real file dialog beeps, a
# message names the file, the file is left as it was and the program goes on.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=open_formats_lib.sh
source "$(dirname "$E2E_LIB")/open_formats_lib.sh"

printf '\211PNG\r\n\032\n but nothing after' >"$HOME/broken.png"
broken_sum=$(md5sum <"$HOME/broken.png")
start_to_palette
# A damaged file: a message window comes up beside the beep, and Return closes it.
shown=$(app_windows)
open_through_dialog "$HOME/broken.png"
message=$(new_dialog "$shown") || fail "no message for the damaged file"
note "message window: $message ($(window_title "$message"))"
screenshot "damaged-message"
activate "$message"
xdotool key Return
wait_for 30 gone "$message" || fail "the message did not close on Return"
[ "$(md5sum <"$HOME/broken.png")" = "$broken_sum" ] || fail "the damaged file was changed"
app_running || fail "the program ended after the damaged file"

activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q"
exit 0
