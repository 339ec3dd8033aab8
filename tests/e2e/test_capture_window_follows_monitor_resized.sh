#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The capture window placed whole on the main monitor, 1280 x 1024, which the X server then makes
# 1280 x 480 under it (the monitor taken away and laid out again, lower): the window works out
# the room of the monitor again and lies whole on it. It once kept the room of the monitor it was
# placed on, and its crop and save rows lay below the monitor's new edge.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
use_monitors "MAIN=1;SIDE=1" "MAIN 1280x1024+0+0" "SIDE 1280x1024+1280+0"

start_to_palette
take_capture
wait_for 30 whole_on "$capture" 1280x1024+0+0 || fail "the capture window did not open whole on the main monitor"
note "placed: frame $(window_frame "$capture")"
xrandr --delmonitor MAIN >/dev/null
xrandr --setmonitor MAIN 1280/338x480/127+0+0 screen >/dev/null
xrandr --listmonitors
wait_for 30 whole_on "$capture" 1280x480+0+0 ||
  fail "the capture window's frame $(window_frame "$capture") does not lie whole on the monitor, now 1280x480+0+0"
note "on the lower monitor: frame $(window_frame "$capture")"
stop_app
exit 0
