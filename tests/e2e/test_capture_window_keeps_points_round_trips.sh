#!/usr/bin/env bash
# e2e-screen: 4000x1440x24
# The capture window dragged by its title bar from the main monitor, 1280 x 1024 at 100 %, onto a
# 2560 x 1440 monitor at 200 % that has room for it, and back, twice: after each landing it has
# the size in points it opened with, give or take a point. It once kept its pixels at 200 % (half
# its width in points, its controls wrapped), and came back with the halved points; the second
# round trip left a narrow strip.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 big=2560x1440+1400+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

open_capture_whole_on "$main"
for trip in 1 2; do
  move_capture_window "trip $trip, onto 200 %" 1500 100 "$big"
  wait_for 30 same_points 2 ||
    fail "trip $trip: at 200 % the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
  screenshot "trip-$trip-at-200"
  move_capture_window "trip $trip, back to 100 %" 100 100 "$main"
  wait_for 30 same_points 1 ||
    fail "trip $trip: back at 100 % the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
done
stop_app
exit 0
