#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The palette, the key-code window, the preferences window, the windowed veil, the capture window
# and its save dialog on a second monitor at 200 % (the palette and the key-code window across its
# left edge, their middles on it), which is then unplugged: taken away and the root window shrunk
# to the main monitor at 100 %. The window manager leaves the windows where they stood, mostly off
# the screen; each must lie whole on the main monitor at its size in points there, and answer: the
# palette folds at a click on its fold control, the key-code window shows a key struck into it, and
# the save dialog saves under a name typed into its name field. Only the capture window was once
# put back; the others kept the place the window manager left them at, and the save dialog its
# 200 % pixels, larger than the screen.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=key_window_lib.sh
source "$(dirname "$E2E_LIB")/key_window_lib.sh"
# shellcheck source=unplug_lib.sh
source "$(dirname "$E2E_LIB")/unplug_lib.sh"
main=1280x800+0+0 side=1920x1200+1280+0
use_monitors "MAIN=1;SIDE=2" "MAIN $main" "SIDE $side"

start_to_palette
open_key_window
open_preferences
take_capture
# A capture puts the veil away and its toggle off: the toggle shows it again, the one window of
# the program not yet known.
ready_palette
click_palette $TOGGLE_AT
veil=$(other_window "$palette" "$keywin" "$prefwin" "$capture")
[ -n "$veil" ] || fail "the veil toggle did not show the veil"
framed "$veil" || fail "the veil is not in a window: $(frame_text "$veil")"
client_area "$palette"
palette_height=$HEIGHT
client_area "$keywin"
key_height=$HEIGHT
client_area "$prefwin"
preferences_height=$HEIGHT

# Onto the monitor at 200 %: the capture window, then the windows over it, the palette and the
# key-code window with a part left on the main monitor.
screenshot at-100
move_capture_window capture 1300 20 "$side"
# The veil takes no activation from the window manager: moved as the veil's tests move it.
xdotool windowmove "$veil" 2700 900
wait_for 30 whole_on "$veil" "$side" || fail "the veil was not moved onto the second monitor: $(frame_text "$veil")"
# The palette first: it stays above the other windows, over their title bars.
move_fixed_window palette "$palette" 170 1 1246 100 "$side" 2
move_fixed_window key-code "$keywin" 260 1 1228 700 "$side" 2
move_fixed_window preferences "$prefwin" 400 1 2300 300 "$side" 2
client_area "$veil"
veil_side="${WIDTH}x$HEIGHT"

before=$(app_windows)
activate "$capture"
xdotool key ctrl+shift+s
wait_new_dialog "$before" || fail "no save dialog after Ctrl+Shift+S"
wait_drawn "$dialog" || note "the save dialog is not drawn after 30 s"
wait_for 30 whole_on "$dialog" "$side" || fail "the save dialog did not open on the second monitor: $(frame_text "$dialog")"
client_area "$dialog"
dialog_side="${WIDTH}x$HEIGHT"
note "save dialog $dialog: $dialog_side at 200 %"
screenshot before-unplug

unplug SIDE 1280x800
# Every window that is not whole is named, each with what the screen shows of it.
not_whole=''
for window in palette:"$palette" key-code:"$keywin" preferences:"$prefwin" veil:"$veil" "save dialog":"$dialog" capture:"$capture"; do
  IFS=: read -r name id <<<"$window"
  wait_for 30 whole_on "$id" "$main" || not_whole+="; the $name's frame is $(frame_text "$id"), $(columns_on "$id" "$main") on the screen"
done
screenshot after-unplug
[ -z "$not_whole" ] || fail "after the unplug${not_whole}"

# At the main monitor's ratio: each that keeps its size in points at that size in its pixels.
wait_for 30 follows "$palette" 170 "$palette_height" 0 ||
  fail "after the unplug, the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$palette_height"
wait_for 30 follows "$keywin" 260 "$key_height" 0 ||
  fail "after the unplug, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 260x$key_height"
wait_for 30 follows "$prefwin" 400 "$preferences_height" 0 ||
  fail "after the unplug, the preferences window is $(client_area "$prefwin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$prefwin"), not 400x$preferences_height"
# The veil measures in pixels: it keeps the size in pixels that it had.
veil_size() { client_area "$veil"; [ "${WIDTH}x$HEIGHT" = "$veil_side" ]; }
wait_for 30 veil_size || fail "after the unplug, the veil is $(client_area "$veil"; echo "${WIDTH}x$HEIGHT") pixels, not the $veil_side it had"
# halved ID "WxH": the window's inside is half that size, give or take a pixel of rounding.
halved() {
  local X Y WIDTH HEIGHT w=${2%x*} h=${2#*x}
  client_area "$1"
  [ $((WIDTH * 2 - w)) -ge -2 ] && [ $((WIDTH * 2 - w)) -le 2 ] && [ $((HEIGHT * 2 - h)) -ge -2 ] && [ $((HEIGHT * 2 - h)) -le 2 ]
}
wait_for 30 halved "$dialog" "$dialog_side" ||
  fail "after the unplug, the save dialog is $(client_area "$dialog"; echo "${WIDTH}x$HEIGHT") pixels, not half the $dialog_side it had at 200 %"

# Each answers. The save dialog first: it holds the rest of the program. Its name field has the
# keyboard: the name typed there replaces the one suggested, and Return presses Save.
activate "$dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$HOME/unplugged.png"
xdotool key Return
wait_for 60 test -s "$HOME/unplugged.png" || fail "the save dialog did not save under the name typed into it"
wait_for 30 gone "$dialog" || fail "the save dialog is still up after the save"
identify "$HOME/unplugged.png" >/dev/null || fail "the file saved is not a picture"

activate "$keywin"
shot before-key
strike a before-key after-key || fail "the key-code window did not show the key struck (see before-key.png)"

# A first click where no control lies, which the palette's front canvas takes if the application
# was made active again a moment ago; then the fold control (its middle 11 by 23 points into the
# content, the palette's lowest 112 points): the palette folds by 78 points.
activate "$palette"
client_area "$palette"
xdotool mousemove $((X + 164)) $((Y + HEIGHT - 112 + 100)) click 1
xdotool mousemove $((X + 11)) $((Y + HEIGHT - 112 + 23)) click 1
wait_for 30 follows "$palette" 170 $((palette_height - 78)) 0 ||
  fail "after a click on its fold control the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$((palette_height - 78))"
screenshot folded

stop_app
exit 0
