#!/usr/bin/env bash
# e2e-screen: 4000x1440x24
# The capture window moved by another program onto a 2560 x 1440 monitor at 200 %, past its
# bottom edge, while the user holds the mouse button down on the desktop, where the program hears
# nothing of it: the window is neither set to its size in points nor placed while the button is
# held; once the button is let go of, which the program learns from the X server's event, it has
# its size in points and lies whole on the monitor.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 big=2560x1440+1400+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

open_capture_whole_on "$main"
read -r first_min_width first_min_height _ <<<"$(size_limits "$capture")"

# An empty stretch of the desktop, far from every window.
xdotool mousemove 3900 1380
xdotool mousedown 1
# Its middle on the big monitor, its bottom a little above the monitor's: twice as high there, the
# window reaches far past it.
xdotool windowmove "$capture" 1500 1000
wait_for 30 on_monitor "$capture" "$big" || fail "the capture window was not moved onto the big monitor"
# The toolkit has taken the window onto the big monitor once its limits are in that monitor's
# pixels, twice those it had.
limits_at_200() {
  local min_width min_height
  read -r min_width min_height _ <<<"$(size_limits "$capture")"
  [ "$min_width" -ge $((first_min_width * 2 - 1)) ] && [ "$min_height" -ge $((first_min_height * 2 - 1)) ]
}
wait_for 30 limits_at_200 || fail "the capture window's limits are not in the big monitor's pixels: $(size_limits "$capture")"
client_area "$capture"
note "held: inside ${WIDTH}x$HEIGHT, limits $(size_limits "$capture")"
screenshot held
# Neither its size nor its place changes under the user's hand.
! same_points 2 || fail "the capture window took its size in points while the button was still held"
! whole_on "$capture" "$big" ||
  fail "the capture window was placed on the monitor while the button was still held: $(window_frame "$capture")"
xdotool mouseup 1
if ! wait_for 30 whole_on "$capture" "$big"; then
  read -r X Y WIDTH HEIGHT <<<"$(window_frame "$capture")"
  fail "once the button was let go of, the capture window's frame ${WIDTH}x$HEIGHT+$X+$Y does not lie whole on $big"
fi
same_points 2 || fail "placed on the big monitor, the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
screenshot let-go
stop_app
exit 0
