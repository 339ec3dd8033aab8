#!/usr/bin/env bash
# e2e-screen: 4000x1440x24
# e2e-wm: twm
# Under a window manager that says nothing of the frame it draws (no _NET_FRAME_EXTENTS), the
# capture window dragged by its title bar from a 1280 x 1024 monitor at 100 % onto a 2560 x 1440
# monitor at 200 % and back, twice: after each landing it has the size in points it opened with,
# and its frame, title bar included, lies whole on the monitor, where it can be dragged again. The
# first landing leaves the title bar a little above the screen. The frame is learnt from the window that the manager put the window in. It once landed at half its
# points on the big monitor, kept its pixels back at 100 %, and after a second landing had its
# title bar above the screen.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=twm_lib.sh
source "$(dirname "$E2E_LIB")/twm_lib.sh"
main=1280x1024+0+0 big=2560x1440+1400+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

open_capture_whole_on "$main"
[ -z "$(xprop -id "$capture" _NET_FRAME_EXTENTS | grep '=')" ] || fail "twm published the frame's extents"
for trip in 1 2; do
  # Let go of with the title bar a little above the monitor's top: the window is put back whole
  # there, its title bar within reach.
  title_drag "$capture" 1500 -6
  wait_for 30 on_monitor "$capture" "$big" || fail "trip $trip: the drag did not bring the window onto $big"
  wait_for 30 same_points 2 ||
    fail "trip $trip: at 200 % the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
  wait_for 30 whole_on "$capture" "$big" ||
    fail "trip $trip: at 200 % the capture window's frame $(window_frame "$capture") does not lie whole on $big"
  screenshot "trip-$trip-at-200"
  move_capture_window "trip $trip, back to 100 %" 100 100 "$main"
  wait_for 30 same_points 1 ||
    fail "trip $trip: back at 100 % the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
  wait_for 30 whole_on "$capture" "$main" ||
    fail "trip $trip: back at 100 % the capture window's frame $(window_frame "$capture") does not lie whole on $main"
done
stop_app
exit 0
