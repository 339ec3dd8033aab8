#!/usr/bin/env bash
# The "replace the capture?" question of the capture window, opened through the real keys over an
# unsaved capture, is a modal window as dialog_frames_lib.sh checks it, and Escape on it keeps the
# capture.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=dialog_frames_lib.sh
source "$(dirname "$E2E_LIB")/dialog_frames_lib.sh"

start_to_palette
find_veil || fail "no veil"
take_capture
activate "$capture"
xdotool key ctrl+shift+i
question=$(new_window "$palette" "$veil" "$capture") || fail "Ctrl+Shift+I over an unsaved capture asked no question"
check_modal question "$question" "$capture"
viewable "$capture" || fail "Escape on the question closed the capture"
app_running || fail "the program ended"
stop_app
exit 0
