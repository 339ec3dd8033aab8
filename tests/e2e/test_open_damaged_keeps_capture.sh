#!/usr/bin/env bash
# An unsaved capture, then Capture > Open of a damaged file: the user agrees to replace the
# capture, the file does not open, and a message says why. The capture is still there and is
# saved whole afterwards.
# shellcheck source=lib.sh
source "$E2E_LIB"

printf '\211PNG\r\n\032\n but nothing after' >"$HOME/broken.png"

start_to_palette
take_capture
screen_size=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')

xdotool windowactivate --sync "$capture" 2>/dev/null || true
sleep 0.3
xdotool key ctrl+shift+i
question=$(other_window "$palette" "$capture")
[ -n "$question" ] || fail "Ctrl+Shift+I over an unsaved capture asked no question"
note "question: $question ($(window_title "$question"))"
xdotool windowactivate --sync "$question" 2>/dev/null || true
sleep 0.3
xdotool key Return # "Remplacer", the default button
wait_for 10 gone "$question" || fail "Return did not answer the question"

dialog=$(other_window "$palette" "$capture" "$question")
[ -n "$dialog" ] || fail "no open dialog after agreeing to replace the capture"
note "open dialog: $dialog ($(window_title "$dialog"))"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool type --delay 10 "$HOME/broken.png"
sleep 0.3
xdotool key Return
wait_for 10 gone "$dialog" || fail "the open dialog did not close"

message=$(other_window "$palette" "$capture" "$question" "$dialog")
[ -n "$message" ] || fail "no message for the damaged file"
screenshot "damaged-message"
xdotool windowactivate --sync "$message" 2>/dev/null || true
sleep 0.3
xdotool key Return
wait_for 10 gone "$message" || fail "the message did not close on Return"

# The capture is kept, still unsaved under its own name, and saves whole.
viewable "$capture" || fail "the capture window is gone"
save_capture
note "saved $(basename "$saved")"
size=$(identify -format '%w %h' "$saved") || fail "the saved capture is not a picture"
[ "$size" = "$screen_size" ] || fail "the saved capture is $size, not the screen's $screen_size: the capture was lost"
