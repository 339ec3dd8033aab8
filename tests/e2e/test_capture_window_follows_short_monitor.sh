#!/usr/bin/env bash
# e2e-screen: 3200x1024x24
# The capture window opened and placed on the main monitor, 1280 x 1024 at 100 %, then dragged by
# its title bar onto a 640 x 480 monitor at 150 % (427 x 320 points): there it lies whole, and once
# maximised its every row of controls is on the monitor and in reach of the real pointer: the crop
# button crops to a frame drawn with Alt and the save button saves the cut. The window once kept
# the room of the monitor it was placed on: its inside stayed 574 pixels high when maximised, the
# crop and save rows below the monitor.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=monitor_move_lib.sh
source "$here/monitor_move_lib.sh"
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"
main=1280x1024+0+0 short=640x480+1280+0
use_monitors "MAIN=1;SHORT=1.5" "MAIN $main" "SHORT $short"
pattern_desktop

start_to_palette
take_capture
wait_for 30 whole_on "$capture" "$main" || fail "the capture window did not open whole on the main monitor"
client_area "$capture"
note "placed: inside ${WIDTH}x$HEIGHT+$X+$Y"
move_capture_window short 1290 10 "$short"
screenshot moved

wmctrl -i -r "$capture" -b add,maximized_vert,maximized_horz
maximised() { xprop -id "$capture" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
wait_for 30 maximised || fail "the window manager did not maximise the capture window"
wait_for 30 whole_on "$capture" "$short" || fail "maximised, the capture window's frame $(window_frame "$capture") does not lie whole on the monitor $short"
client_area "$capture"
note "maximised: inside ${WIDTH}x$HEIGHT+$X+$Y"
wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
screenshot maximised
bottom=$((Y + HEIGHT))
[ "$bottom" -le 480 ] || fail "maximised, the capture window's inside ends at row $bottom, below the 480-row monitor"

# Four rows of controls at this width: the canvas ends 150 points (225 pixels) above the inside's
# bottom edge. A frame drawn with Alt over the 30 pixels above that; then the crop button (150
# points from the inside's left, 62 above its bottom) and the save button (75 points from its
# right, 24 above its bottom): the save of the cut alone.
canvas_bottom=$((bottom - 225))
alt_drag $((X + 60)) $((canvas_bottom - 40)) $((X + 180)) $((canvas_bottom - 8))
xdotool mousemove $((X + 225)) $((bottom - 93)) click 1
wait_capture_file_taken
before=$(capture_files)
xdotool mousemove $((X + WIDTH - 113)) $((bottom - 36)) click 1
saved_one() { [ -n "$(captures_besides "$before")" ]; }
wait_for 30 saved_one || fail "a click on the save button saved nothing"
saved=$(captures_besides "$before" | head -n 1)
saved=${saved#* }
wait_for 10 /usr/bin/identify "$saved" >/dev/null || fail "the saved file is not a picture"
size=$(/usr/bin/identify -format '%w %h' "$saved")
note "saved ${size/ /x}"
# The capture was taken at 100 % and is shown a pixel a point: the frame of 120 x 32 pixels on
# this monitor holds about 80 x 21 of its pixels, less the frame's outline.
if [ "${size% *}" -lt 70 ] || [ "${size% *}" -gt 82 ] || [ "${size#* }" -lt 15 ] || [ "${size#* }" -gt 23 ]; then
  fail "the saved picture is ${size/ /x}, not the crop of about 78x19 that the frame held"
fi
quit_from_palette
