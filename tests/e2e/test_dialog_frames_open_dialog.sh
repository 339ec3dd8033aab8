#!/usr/bin/env bash
# The open dialog of the capture window, opened through the real keys once the user agrees to
# replace an unsaved capture, is a modal window as dialog_frames_lib.sh checks it, and Escape on
# it keeps the capture.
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
activate "$question"
xdotool key Return # "Remplacer", the default button
wait_for 30 gone "$question" || fail "Return did not answer the question"
dialog=$(new_window "$palette" "$veil" "$capture" "$question") || fail "no open dialog after agreeing to replace the capture"
check_modal open-dialog "$dialog" "$capture"
viewable "$capture" || fail "Escape on the open dialog closed the capture"
app_running || fail "the program ended"
stop_app
exit 0
