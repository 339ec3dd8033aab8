#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The capture window, holding a capture not yet saved, dragged onto a second monitor and maximised
# there; the monitor is unplugged, as the X server tells it (the monitor removed, and the root
# window shrunk to the one left), and the window restored: it lies whole on the monitor that is
# left, its capture still shown. It once went back to the gone monitor's place, not one column
# of it on the screen.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 side=1280x1024+1280+0
use_monitors "MAIN=1;SIDE=1" "MAIN $main" "SIDE $side"

open_capture_whole_on "$main"
move_capture_window "onto the side monitor" 1400 100 "$side"
maximised() { xprop -id "$capture" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
wmctrl -i -r "$capture" -b add,maximized_vert,maximized_horz
wait_for 30 maximised || fail "the window manager did not maximise the capture window"
wait_for 30 whole_on "$capture" "$side" || fail "maximised, the capture window's frame $(window_frame "$capture") does not lie on $side"
screenshot maximised

xrandr --delmonitor SIDE >/dev/null || fail "xrandr refused to take the side monitor away"
# The root window shrunk to the monitor left. (xrandr complains of Xvfb's one output, which it
# cannot set to a smaller mode, once it has shrunk the root window.)
xrandr --fb 1280x1024 >/dev/null 2>&1 || true
root_size() { xdpyinfo | sed -n 's/.*dimensions: *\([0-9x]*\) .*/\1/p'; }
[ "$(root_size)" = 1280x1024 ] || fail "the X server did not shrink the root window: $(root_size)"
xrandr --listmonitors
note "unplugged: the capture window's frame is $(window_frame "$capture")"
wmctrl -i -r "$capture" -b remove,maximized_vert,maximized_horz
wait_for 30 eval '! maximised' || fail "the window manager did not restore the capture window"
if ! wait_for 30 whole_on "$capture" "$main"; then
  read -r X Y WIDTH HEIGHT <<<"$(window_frame "$capture")"
  fail "restored after its monitor was unplugged, the capture window's frame ${WIDTH}x$HEIGHT+$X+$Y does not lie whole on $main"
fi
wait_for 30 same_points 1 ||
  fail "restored on the monitor left, the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
viewable "$capture" || fail "the capture window is no longer shown"
wait_drawn "$capture" || fail "restored, the capture window does not show its capture"
[ "$(window_title "$capture")" = Vantrel ] || fail "the capture window's title is now $(window_title "$capture")"
screenshot restored
stop_app
exit 0
