#!/usr/bin/env bash
# e2e-screen: 3200x1024x24
# The capture window opened and placed on the main monitor, 1280 x 1024 at 100 %, then dragged by
# its title bar onto a 1280 x 720 monitor at 200 % (640 x 360 points): it lies whole there, its
# size in points kept as far as the monitor lets it. A corner dragged up and left makes it
# narrower, not taller. Dragged back onto the main monitor it keeps its width in points, half
# its pixels at 200 %, and at least its height. The window once kept the room of the monitor it
# was placed on: it grew at once to 830 pixels inside on the 720-row monitor, its crop and save
# rows below it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 hd=1280x720+1920+0
use_monitors "MAIN=1;HD=2" "MAIN $main" "HD $hd"

start_to_palette
take_capture
wait_for 30 whole_on "$capture" "$main" || fail "the capture window did not open whole on the main monitor"
client_area "$capture"
note "placed: inside ${WIDTH}x$HEIGHT+$X+$Y"
move_capture_window high-ratio 1930 10 "$hd"
# Its pixels from 100 % fit the monitor: it lies whole there before it has its size in points,
# which is larger in pixels.
settled_at_200() { client_area "$capture"; [ "$WIDTH" -gt 710 ]; }
wait_for 30 settled_at_200 || fail "at 200 % the capture window kept its pixels from 100 %: ${WIDTH}x$HEIGHT"
wait_for 30 whole_on "$capture" "$hd" || fail "at 200 % the capture window's frame $(window_frame "$capture") does not lie whole on $hd"
client_area "$capture"
wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
screenshot at-200
at_hd_width=$WIDTH at_hd_height=$HEIGHT

# The bottom-right corner of the frame, 160 pixels up and 200 left.
read -r fx fy fw fh <<<"$(window_frame "$capture")"
xdotool mousemove $((fx + fw - 1)) $((fy + fh - 1))
xdotool mousedown 1
for step in $(seq 1 8); do
  xdotool mousemove $((fx + fw - 1 - 200 * step / 8)) $((fy + fh - 1 - 160 * step / 8))
  sleep 0.05
done
xdotool mouseup 1
# Narrower, and no taller: on this monitor the window is as low as its controls let it be.
smaller() { client_area "$capture"; [ "$WIDTH" -lt "$at_hd_width" ] && [ "$HEIGHT" -le "$at_hd_height" ]; }
wait_for 30 smaller || fail "a corner dragged up and left left the capture window ${WIDTH}x$HEIGHT, from ${at_hd_width}x$at_hd_height"
wait_for 30 whole_on "$capture" "$hd" || fail "made smaller, the capture window's frame $(window_frame "$capture") does not lie whole on the monitor $hd"
client_area "$capture"
note "made smaller: inside ${WIDTH}x$HEIGHT+$X+$Y"
at_hd_width=$WIDTH at_hd_height=$HEIGHT
screenshot smaller-at-200

move_capture_window back 100 100 "$main"
client_area "$capture"
note "back at 100 %: inside ${WIDTH}x$HEIGHT"
# The same size in points: half the pixels it had at 200 %, give or take a point for the menu
# bar; no lower, and higher only up to its design height with the menu bar (519), where the
# monitor gives the canvas back the room that the short monitor took from it.
same_points() {
  client_area "$capture"
  [ "$WIDTH" -ge $((at_hd_width / 2 - 1)) ] && [ "$WIDTH" -le $((at_hd_width / 2 + 1)) ] &&
    [ "$HEIGHT" -ge $((at_hd_height / 2 - 2)) ] && [ "$HEIGHT" -le 519 ] && whole_on "$capture" "$main"
}
wait_for 30 same_points || fail "back at 100 %, the capture window is ${WIDTH}x$HEIGHT pixels, not the size in points of ${at_hd_width}x$at_hd_height pixels at 200 %"
screenshot back-at-100
stop_app
exit 0
