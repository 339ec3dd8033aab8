#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The key-code window and the palette dragged by their title bars wholly onto a monitor at 200 %,
# which is taken away (the toolkit takes them to the main monitor at 100 %, the window manager
# leaves them where they stand, on no monitor) and then set again where it was. Taken away, the
# monitor leaves both whole on the main monitor at their size in points at 100 %, with their
# limits at that size; set again, it leaves them there at that ratio, and the palette folds at a
# click on its fold control. They once stayed at the main monitor's ratio where they stood, drawn
# at 100 % on the monitor at 200 % once it was back, until dragged: Qt had kept them on the screen
# it knew, as they had not moved; and before that, on no monitor at all.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x800+0+0 side=1920x1200+1280+0
use_monitors "MAIN=1;SIDE=2" "MAIN $main" "SIDE $side"

start_to_palette
open_key_window
client_area "$palette"
palette_height=$HEIGHT
client_area "$keywin"
key_height=$HEIGHT
move_fixed_window key-code "$keywin" 260 1 1600 100 "$side" 2
key_side_height=$HEIGHT_AFTER
move_fixed_window palette "$palette" 170 1 1600 600 "$side" 2
palette_side_height=$HEIGHT_AFTER

xrandr --delmonitor SIDE >/dev/null || fail "xrandr refused to take the monitor away"
wait_for 30 follows "$keywin" 260 "$key_height" 0 ||
  fail "with its monitor taken away, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 260x$key_height"
wait_for 30 follows "$palette" 170 "$palette_height" 0 ||
  fail "with its monitor taken away, the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$palette_height"

wait_for 30 whole_on "$keywin" "$main" || fail "with its monitor taken away, the key-code window is not whole on the main monitor: $(window_frame "$keywin")"
wait_for 30 whole_on "$palette" "$main" || fail "with its monitor taken away, the palette is not whole on the main monitor: $(window_frame "$palette")"
note "on the monitor at 200 % they were ${key_side_height} and ${palette_side_height} pixels high"

xrandr --setmonitor SIDE 1920/508x1200/317+1280+0 none >/dev/null || fail "xrandr refused to set the monitor again"
wait_for 30 follows "$keywin" 260 "$key_height" 0 ||
  fail "with the monitor set again, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 260x$key_height"
wait_for 30 follows "$palette" 170 "$palette_height" 0 ||
  fail "with the monitor set again, the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$palette_height"
whole_on "$keywin" "$main" && whole_on "$palette" "$main" || fail "the monitor set again took a window off the main monitor"
screenshot set-again

# A first click where no control lies, which the palette's front canvas takes if the application
# was made active again a moment ago; then the fold control (its middle 11 by 23 points into the
# content, the palette's lowest 112 points): the palette folds by 78 points.
activate "$palette"
client_area "$palette"
xdotool mousemove $((X + 164)) $((Y + HEIGHT - (112 - 100))) click 1
xdotool mousemove $((X + 11)) $((Y + HEIGHT - (112 - 23))) click 1
wait_for 30 follows "$palette" 170 $((palette_height - 78)) 0 ||
  fail "after a click on its fold control the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$((palette_height - 78))"
stop_app
exit 0
