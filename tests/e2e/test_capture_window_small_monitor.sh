#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The capture window on a 1280 x 1024 monitor at 200 % (640 x 512 points, narrower than the
# window's design): it opens whole on that monitor, and its far controls are within reach of the
# real pointer: the rotate-right button, which the design puts past the monitor's edge, turns
# the picture a quarter clockwise, and the save button, at the right end of the last row,
# saves it.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
set_monitors "SMALL 1280x1024+0+0" "BIG 1920x1200+1280+0"
pattern_desktop

QT_SCALE_FACTOR=2 start_to_palette
activate "$palette"
xdotool key ctrl+shift+a
wait_for 30 input_grabbed || fail "the picker did not take the keyboard and the pointer"
drag 201 601 601 801
capture=$(other_window "$palette")
[ -n "$capture" ] || fail "no capture window after the selection"
wait_for 30 whole_on_a_monitor "$capture" || fail "the capture window's frame $(window_frame "$capture") does not lie whole on a monitor"
wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
activate "$capture"
screenshot "opened"

# The window's inside in root pixels; at ratio 2 a point is two of them.
read -r ix iy iw ih < <(xwininfo -id "$capture" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
  /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}')
note "capture window inside ${iw}x$ih+$ix+$iy"
# From 585 to 692 points wide the flip and turn buttons take a row of their own above the last
# row, from the left margin; the save button ends the last row at the right margin.
if [ "$iw" -lt 1170 ] || [ "$iw" -ge 1386 ]; then
  fail "the capture window is $((iw / 2)) points wide, not as on a 640-point monitor"
fi
bottom=$((iy + ih))
rotate_right="$((ix + 2 * 153)) $((bottom - 2 * 62))"
save_button="$((ix + iw - 2 * 75)) $((bottom - 2 * 30))"

# shellcheck disable=SC2086
xdotool mousemove $rotate_right click 1

# The save button stays disabled while the picture turns: it is clicked again until a file comes.
wait_capture_file_taken
saved=''
for _ in $(seq 10); do
  # shellcheck disable=SC2086
  xdotool mousemove $save_button click 1
  for _ in $(seq 25); do
    saved=$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)
    [ -n "$saved" ] && break 2
    sleep 0.2
  done
done
[ -n "$saved" ] || fail "a click on the save button saved no \"Capt ….png\" into the capture folder"
mv "$saved" "$E2E_OUTPUT/turned.png"

# The 400 x 200 pixels dragged over, turned a quarter clockwise: turned back, the screen's own.
size=$(/usr/bin/identify -format '%w %h' "$E2E_OUTPUT/turned.png")
[ "$size" = "200 400" ] || fail "the saved picture is ${size/ /x}, not the 400x200 selection turned"
/usr/bin/convert "$E2E_OUTPUT/turned.png" -rotate -90 "$E2E_OUTPUT/turned-back.png"
same_as_screen turned-back "$E2E_OUTPUT/turned-back.png" 201 601 400 200 144

activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q"
exit 0
