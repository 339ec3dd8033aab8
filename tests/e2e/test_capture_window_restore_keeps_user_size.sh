#!/usr/bin/env bash
# e2e-screen: 4000x1440x24
# The capture window resized by the user with its frame's corner, then maximised and restored,
# then dragged onto a 200 % monitor and back: each time it comes back to the user's size in
# points. The restore once gave back the size the window had opened with.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=restore_lib.sh
source "$(dirname "$E2E_LIB")/restore_lib.sh"
main=1280x1024+0+0 big=2560x1440+1400+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

open_capture_whole_on "$main"
activate "$capture"
resize_drag "$capture" 120 80
wait_for 30 eval 'client_area "$capture"; [ "$WIDTH" -gt "$points_width" ]' ||
  fail "the frame's corner did not enlarge the capture window (${WIDTH}x$HEIGHT)"
wait_still "$capture"
client_area "$capture"
user_w=$WIDTH user_h=$HEIGHT
note "resized by the user to ${user_w}x$user_h"
maximise_and_restore
near_points 1 "$user_w" "$user_h" ||
  fail "maximised then restored, the window is $(points_now 1) points, not the user's ${user_w}x$user_h"
move_capture_window "onto 200 %" 1500 100 "$big"
wait_for 30 near_points 2 "$user_w" "$user_h" ||
  fail "at 200 % the window is $(points_now 2) points, not the user's ${user_w}x$user_h"
move_capture_window "back to 100 %" 100 100 "$main"
wait_for 30 near_points 1 "$user_w" "$user_h" ||
  fail "back at 100 % the window is $(points_now 1) points, not the user's ${user_w}x$user_h"
stop_app
exit 0
