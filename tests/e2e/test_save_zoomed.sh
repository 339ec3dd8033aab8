#!/usr/bin/env bash
# A capture shown at the largest display scale (3000 %, a view of 38400 x 24000 pixels of this
# 1280 x 800 screen) still saves, with Ctrl+S, the capture at its own size: the display scale
# changes the view only. It once made the view too large, greyed out the save and made Ctrl+S
# write nothing without a word.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
take_capture
screen_size=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')

# The display scale's up arrow (UpDownArowEch), kept at 73 points above the window's bottom edge
# and 72 from its left one: each click goes one step up the ladder, and past 3000 % it stays.
activate "$capture"
client_area "$capture"
xdotool mousemove $((X + 78)) $((Y + HEIGHT - 73 + 5))
sleep 0.2
for _ in $(seq 14); do
  xdotool click 1
  sleep 0.15
done
screenshot "at-3000"
# The scale's read-out, copied as the user would (the field, then Edit > Select All and Copy).
scale_shown() {
  xdotool mousemove $((X + 44)) $((Y + HEIGHT - 73 + 11))
  xdotool click 1
  sleep 0.2
  xdotool key ctrl+a ctrl+c
  [ "$(clipboard)" = "3000%" ]
}
wait_for 30 scale_shown || fail "the display scale reads \"$(clipboard)\", not 3000%"

save_capture
note "saved $(basename "$saved")"
# The file is whole once it has its final name; its size is the capture's, not the view's.
size=$(identify -format '%w %h' "$saved") || fail "the saved capture is not a picture"
[ "$size" = "$screen_size" ] || fail "the capture saved at 3000 % is $size, not the screen's $screen_size"
app_running || fail "the program ended"
