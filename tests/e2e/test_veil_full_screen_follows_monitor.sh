#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The full-screen veil on a 1920 x 1200 monitor at 150 % whose resolution is lowered to
# 1280 x 1024, then which is taken away: it covers its monitor's new frame, then the main
# monitor's, each to the pixel, and the window manager is told that it takes no other size. It
# once kept its first frame, covering what was no longer shown, until toggled off and on.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x800+0+0 big=1920x1200+1280+0 lower=1280x1024+1280+0
use_monitors "MAIN=1;BIG=1.5" "MAIN $main" "BIG $big"

# covers MONITOR: the veil's inside is exactly the monitor "WxH+X+Y", and its hints hold it so.
covers() {
  local X Y WIDTH HEIGHT
  client_area "$veil"
  [ "${WIDTH}x$HEIGHT+$X+$Y" = "$1" ] && [ "$(size_limits "$veil")" = "$WIDTH $HEIGHT $WIDTH $HEIGHT" ]
}
veil_frame() { client_area "$veil"; echo "${WIDTH}x$HEIGHT+$X+$Y with limits $(size_limits "$veil")"; }

start_to_palette
find_veil || fail "no veil on the screen"
xdotool windowmove --sync "$veil" 1400 200 2>/dev/null || xdotool windowmove "$veil" 1400 200
wait_for 30 on_monitor "$veil" "$big" || fail "the veil did not move onto the monitor $big"
switch_veil_mode
wait_for 30 covers "$big" || fail "the full-screen veil is $(veil_frame), not its monitor $big"
screenshot full-screen

lay_out_again BIG "$lower"
wait_for 30 covers "$lower" || fail "with its monitor laid out again, the full-screen veil is $(veil_frame), not $lower"
screenshot laid-out-again

xrandr --delmonitor BIG >/dev/null || fail "xrandr refused to take the monitor away"
xrandr --listmonitors
wait_for 30 covers "$main" || fail "with its monitor taken away, the full-screen veil is $(veil_frame), not the main monitor $main"
screenshot removed
stop_app
exit 0
