#!/usr/bin/env bash
# e2e-screen: 4000x1440x24
# The capture window maximised on a 1280 x 1024 monitor at 100 %, dragged by its title bar onto a
# 2560 x 1440 monitor at 200 %, where it stays maximised, and restored: a restore is followed as a
# move is, and the window comes back at the size in points it had, whole on the monitor it is
# restored on, at that monitor's ratio. It once came back at half its points.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 big=2560x1440+1400+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

open_capture_whole_on "$main"
maximised() { xprop -id "$capture" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
wmctrl -i -r "$capture" -b add,maximized_vert,maximized_horz
wait_for 30 maximised || fail "the window manager did not maximise the capture window"
wait_for 30 whole_on "$capture" "$main" || fail "maximised, the capture window's frame $(window_frame "$capture") does not lie on $main"
title_drag "$capture" 1500 100
wait_for 30 whole_on "$capture" "$big" || fail "the drag did not bring the maximised capture window onto $big"
maximised || fail "the window manager restored the capture window as it was dragged"
wait_drawn "$capture" || note "maximised on $big, the capture window is not drawn after 30 s"
screenshot maximised-at-200
wmctrl -i -r "$capture" -b remove,maximized_vert,maximized_horz
wait_for 30 eval '! maximised' || fail "the window manager did not restore the capture window"
# Restored whole on one of the monitors, at its points there.
restored_whole() {
  { whole_on "$capture" "$main" && same_points 1; } || { whole_on "$capture" "$big" && same_points 2; }
}
if ! wait_for 30 restored_whole; then
  client_area "$capture"
  fail "restored, the capture window is ${WIDTH}x$HEIGHT pixels with its frame at $(window_frame "$capture"), not its ${points_width}x$points_height points whole on a monitor"
fi
# The window manager gives back the pixels it had at 100 % first: the size in points that the
# program then asks for is the one that stays, once the window is drawn at it.
wait_drawn "$capture" || note "restored, the capture window is not drawn after 30 s"
if ! restored_whole; then
  client_area "$capture"
  fail "restored and drawn, the capture window is ${WIDTH}x$HEIGHT pixels with its frame at $(window_frame "$capture"), not its ${points_width}x$points_height points whole on a monitor"
fi
note "restored: $(window_frame "$capture")"
screenshot restored
stop_app
exit 0
