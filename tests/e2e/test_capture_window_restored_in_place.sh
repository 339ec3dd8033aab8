#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The capture window dragged by its title bar within its 100 % monitor, then maximised and
# restored there: the window manager gives back its place and size, which the program leaves as
# they are. It was once put in the monitor's corner.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=restore_lib.sh
source "$(dirname "$E2E_LIB")/restore_lib.sh"
main=1280x1024+0+0 side=1280x1024+1280+0
use_monitors "MAIN=1;SIDE=1" "MAIN $main" "SIDE $side"

open_capture_whole_on "$main"
for place in "300 200" "40 300" "560 20"; do
  read -r x y <<<"$place"
  move_capture_window "to $x,$y" "$x" "$y" "$main"
  wait_still "$capture"
  before=$(window_frame "$capture")
  maximise_and_restore
  [ "$(window_frame "$capture")" = "$before" ] ||
    fail "maximised and restored on the same monitor, the frame is $(window_frame "$capture"), not where it was: $before"
  same_points 1 || fail "maximised and restored on the same monitor, the window is $(points_now 1) points, not ${points_width}x$points_height"
done
stop_app
exit 0
