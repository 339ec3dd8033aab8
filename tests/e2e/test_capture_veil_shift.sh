#!/usr/bin/env bash
# Capture > Veil by its shortcut Ctrl+Shift+V with the veil in window mode: Shift, held for the
# shortcut, must not reach the veil toggle's Shift branch (which switched the veil to full
# screen, captured the whole screen and left the toggle on with the veil hidden). The saved
# capture is exactly the veil's area, and one click on the toggle shows the veil again, still a
# window.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
client_area "$veil"
veil_area="$X $Y $WIDTH $HEIGHT"
note "veil area $veil_area"

# The palette active and the veil shown with its toggle on, as after copying a read-out.
click_palette $SIZE_AT
viewable "$veil" || fail "the veil went away when the palette was clicked"
xdotool keydown ctrl keydown shift
sleep 0.2
xdotool key v
sleep 0.2
xdotool keyup shift keyup ctrl

capture=''
for _ in $(seq 300); do
  capture=$(app_windows | grep -vx -e "$palette" -e "$veil" | head -n 1 || true)
  [ -n "$capture" ] && break
  sleep 0.2
done
[ -n "$capture" ] || fail "no capture window after Ctrl+Shift+V"
sleep 0.5
screenshot "captured"
gone "$veil" || fail "the veil is still shown after the capture"

save_capture
cp "$saved" "$E2E_OUTPUT/saved.png"
size=$(identify -format '%w %h' "$saved")
note "saved $size"
[ "$size" = "$WIDTH $HEIGHT" ] || fail "the capture is $size, not the veil's $WIDTH $HEIGHT"

# The toggle is off: one click shows the veil, in window mode, where it was.
click_palette $TOGGLE_AT
wait_for 30 viewable "$veil" || fail "one click on the toggle did not show the veil after the capture"
sleep 0.3
client_area "$veil"
[ "$X $Y $WIDTH $HEIGHT" = "$veil_area" ] || fail "the veil came back at $X $Y $WIDTH $HEIGHT, not $veil_area"
stop_app
exit 0
