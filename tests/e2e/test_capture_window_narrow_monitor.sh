#!/usr/bin/env bash
# e2e-screen: 640x1024x24
# The capture window on a 640 x 1024 screen at 200 % (320 points wide, narrower than the row of
# the save controls at their narrowest): the controls are laid out for the window's real width,
# the save name on a row of its own, the format and the save button below it at the right
# margin. They were once laid out for 348 points, whatever the window's width: about 10 points
# of the save button lay past the window's right edge, and a click where the button belongs
# opened the format menu instead of saving.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"

QT_SCALE_FACTOR=2 start_to_palette
take_capture
wait_for 30 whole_on_a_monitor "$capture" || fail "the capture window's frame $(window_frame "$capture") does not lie whole on a monitor"
activate "$capture"
wait_drawn "$capture" || note "the capture window is not drawn after 10 s"

# The window's inside in root pixels; at ratio 2 a point is two of them.
read -r ix iy iw ih < <(xwininfo -id "$capture" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
  /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}')
note "capture window inside ${iw}x$ih+$ix+$iy"
[ "$iw" -le 640 ] || fail "the capture window is $((iw / 2)) points wide, wider than its 320-point monitor"
screenshot "opened"

# Right of the save button, the last row's 20-point margin is the window's own background, as
# at the inside's bottom-right corner, where no control lies.
bottom=$((iy + ih))
background=$(pixel "$E2E_OUTPUT/opened.png" $((ix + iw - 3)) $((bottom - 3)))
/usr/bin/convert "$E2E_OUTPUT/opened.png" -crop "$((2 * 18))x$((2 * 24))+$((ix + iw - 2 * 19))+$((bottom - 2 * 42))" +repage \
  -depth 8 txt:- >"$E2E_OUTPUT/margin.txt"
covered=$(awk -F'[(),]' -v want="$background" 'NR > 1 && ($3 " " $4 " " $5) != want { n++ } END { print n + 0 }' "$E2E_OUTPUT/margin.txt")
[ "$covered" = 0 ] || fail "$covered pixels of the margin right of the save button are not the window's background: the button reaches past it"

# The save button's left end, 124 points from the inside's right edge, saves the capture.
wait_capture_file_taken
before=$(capture_files)
xdotool mousemove $((ix + iw - 2 * 124)) $((bottom - 2 * 30)) click 1
saved_one() { [ -n "$(captures_besides "$before")" ]; }
wait_for 30 saved_one || fail "a click on the save button's left end saved nothing"
screenshot "saved"
app_running || fail "the program ended"
