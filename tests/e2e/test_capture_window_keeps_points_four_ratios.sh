#!/usr/bin/env bash
# e2e-screen: 7680x1600x24
# The capture window dragged by its title bar between monitors at 125, 175 and 250 %, one step at a
# time and across a monitor in one drag: after each landing it has the size in points it opened
# with, give or take a point. Then onto a monitor at 300 % too small for it, where it gives way
# to the room, and back: it comes back to its size. The toolkit's rounding of the pixels at each
# ratio once took a point or two a landing, for good, and the size a small monitor left was kept
# on the next.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
m1=1280x1024+0+0 m2=1920x1200+1280+0 m3=2560x1600+3200+0 m4=1920x1080+5760+0
use_monitors "M1=1.25;M2=1.75;M3=2.5;M4=3" "M1 $m1" "M2 $m2" "M3 $m3" "M4 $m4"

open_capture_whole_on "$m1"
# In whole points, as the toolkit has them.
read -r points_width points_height < <(awk -v w="$points_width" -v h="$points_height" \
  'BEGIN { printf "%d %d\n", w / 1.25 + 0.5, h / 1.25 + 0.5 }')
note "opened: ${points_width}x$points_height points"
lands() { # NAME X RATIO MONITOR: dragged so that the frame's corner comes to X,40
  move_capture_window "$1" "$2" 40 "$4"
  wait_for 30 same_points "$3" ||
    fail "$1: at $3 the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
}
lands "125 to 175" 1300 1.75 "$m2"
lands "175 to 250" 3220 2.5 "$m3"
lands "250 to 125, across 175" 20 1.25 "$m1"
lands "125 to 250, across 175" 3220 2.5 "$m3"
lands "250 to 175" 1300 1.75 "$m2"
lands "175 to 125" 20 1.25 "$m1"

move_capture_window "125 to 300, too small" 5780 40 "$m4"
screenshot at-300
lands "300 to 125, across the others" 20 1.25 "$m1"
stop_app
exit 0
