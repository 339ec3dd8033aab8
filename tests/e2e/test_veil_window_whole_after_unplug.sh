#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The veil in a window on a second monitor, switched to full screen there (Shift and a click on
# the palette's veil toggle); the monitor is unplugged (taken away, the root window shrunk to the
# main monitor); switched back to a window, the veil lies whole on the main monitor, as large in
# pixels as it was. It once went back to the pixels it had on the monitor that had gone, off the
# screen.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=unplug_lib.sh
source "$(dirname "$E2E_LIB")/unplug_lib.sh"
main=1280x800+0+0 side=1920x1200+1280+0
use_monitors "MAIN=1;SIDE=1" "MAIN $main" "SIDE $side"

start_to_palette
find_veil || fail "no veil on the screen"
framed "$veil" || fail "the veil is not in a window: $(frame_text "$veil")"
# The veil takes no activation from the window manager: moved as the veil's tests move it.
xdotool windowmove "$veil" 2400 600
wait_for 30 whole_on "$veil" "$side" || fail "the veil was not moved onto the second monitor: $(frame_text "$veil")"
client_area "$veil"
veil_size="${WIDTH}x$HEIGHT"
note "windowed veil: $veil_size+$X+$Y"
switch_veil_mode
client_area "$veil"
note "full-screen veil: ${WIDTH}x$HEIGHT+$X+$Y"
[ "${WIDTH}x$HEIGHT+$X+$Y" = "$side" ] || fail "the full-screen veil is ${WIDTH}x$HEIGHT+$X+$Y, not its monitor $side"

unplug SIDE 1280x800
switch_veil_mode
screenshot back-in-a-window
framed "$veil" || fail "the veil switched back is not in a window: $(frame_text "$veil")"
wait_for 30 whole_on "$veil" "$main" ||
  fail "switched back to a window after the unplug, the veil's frame is $(frame_text "$veil"), $(columns_on "$veil" "$main") on the screen"
same_size() { client_area "$veil"; [ "${WIDTH}x$HEIGHT" = "$veil_size" ]; }
wait_for 30 same_size || fail "switched back to a window, the veil is $(client_area "$veil"; echo "${WIDTH}x$HEIGHT") pixels, not the $veil_size it had"
stop_app
exit 0
