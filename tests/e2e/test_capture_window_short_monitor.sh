#!/usr/bin/env bash
# e2e-screen: 640x480x24
# The capture window on a 640 x 480 monitor at 150 % (427 x 320 points, lower than the window's
# smallest design height once its four rows of controls wrap): it opens whole on the monitor,
# the canvas giving up its room, and every row of controls within reach of the real pointer:
# the crop button crops to a frame drawn with Alt, and the save button saves the cut. The
# window's inside was once 574 pixels high whatever the monitor: the crop row and the save
# controls lay below the screen.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"

pattern_desktop
QT_SCALE_FACTOR=1.5 start_to_palette
take_capture
wait_for 30 whole_on_a_monitor "$capture" || fail "the capture window's frame $(window_frame "$capture") does not lie whole on a monitor"
activate "$capture"
client_area "$capture"
note "capture window inside ${WIDTH}x$HEIGHT+$X+$Y"
screenshot "opened"
bottom=$((Y + HEIGHT))
[ "$bottom" -le 480 ] || fail "the capture window's inside ends at row $bottom, below the 480-row screen"
[ $((X + WIDTH)) -le 640 ] || fail "the capture window's inside ends at column $((X + WIDTH)), past the 640-column screen"

# Four rows of controls at this width: the canvas ends 150 points (225 pixels) above the inside's
# bottom edge. A frame drawn with Alt over the 30 pixels above that.
canvas_bottom=$((bottom - 225))
alt_drag $((X + 60)) $((canvas_bottom - 40)) $((X + 180)) $((canvas_bottom - 8))

# The crop button (150 points from the inside's left, 62 above its bottom), then the save
# button (75 points from its right, 24 above its bottom): the save of the cut alone.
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
# About 120 x 32 pixels less the frame's outline: the crop, not the 640 x 480 screen.
if [ "${size% *}" -lt 100 ] || [ "${size% *}" -gt 120 ] || [ "${size#* }" -lt 20 ] || [ "${size#* }" -gt 32 ]; then
  fail "the saved picture is ${size/ /x}, not the crop of about 118x30 that the frame held"
fi
quit_from_palette
