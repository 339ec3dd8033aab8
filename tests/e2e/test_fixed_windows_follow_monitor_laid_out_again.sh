#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The palette and the key-code window dragged by their title bars onto a 1920 x 1200 monitor at
# 150 %, which is then laid out again at 1280 x 800 and then taken away: both end at
# their exact size in points in the pixels of the main monitor at 100 %, with their limits at
# that size. They once kept the removed monitor's pixels and limits: the toolkit had told of no
# change of their size in points, which was all that was compared.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x800+0+0 side=1920x1200+1280+0
use_monitors "MAIN=1;SIDE=1.5" "MAIN $main" "SIDE $side"

start_to_palette
open_key_window
client_area "$palette"
palette_height=$HEIGHT
client_area "$keywin"
key_height=$HEIGHT
move_fixed_window palette "$palette" 170 1 1380 100 "$side" 1.5
move_fixed_window key-code "$keywin" 260 1 1800 100 "$side" 1.5

# The same monitor, lower: taken away and laid out again at once, as the X server has it when a
# monitor's resolution is lowered.
xrandr --delmonitor SIDE >/dev/null || fail "xrandr refused to take the monitor away"
xrandr --setmonitor SIDE 1280/338x800/211+1280+0 none >/dev/null || fail "xrandr refused to lay the monitor out again"
xrandr --listmonitors
screenshot laid-out-again
xrandr --delmonitor SIDE >/dev/null || fail "xrandr refused to take the monitor away"
xrandr --listmonitors
wait_for 30 follows "$palette" 170 "$palette_height" 0 ||
  fail "with its monitor taken away, the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$palette_height"
wait_for 30 follows "$keywin" 260 "$key_height" 0 ||
  fail "with its monitor taken away, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 260x$key_height"
screenshot after-removal
stop_app
exit 0
