#!/usr/bin/env bash
# An Alt-click on a corner of a crop frame 3 points wide grabs that corner and leaves the frame as
# it was; only an Alt-click with no frame under it may leave none. The click once took the far
# corner for the anchor, laid the near one on it and erased the frame that had no width left.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"

start_with_pattern
activate "$capture"
find_canvas

# On the grey left of the 300-point wide picture: dragged one point across, the frame keeps its
# smallest width, 3 points.
x0=$((CANVAS_X + 40))
y0=$((CANVAS_Y + 40))
alt_drag "$x0" "$y0" $((x0 + 1)) $((y0 + 50))
wait_for 30 frame_reads "3 x 50" || fail "the crop frame reads \"$(clipboard)\", not 3 x 50"

# Frame pixels (yellow, 255 255 51) on the screen in the frame's area.
frame_pixels() {
  /usr/bin/import -window root -crop "12x60+$((x0 - 4))+$((y0 - 4))" +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' 'NR > 1 && $3 == 255 && $4 == 255 && $5 == 51 { n++ } END { print n + 0 }'
}
framed() { [ "$(frame_pixels)" -gt 50 ]; }
wait_for 30 framed || fail "the frame is not shown"
screenshot "framed"

# Each corner in turn, with Alt, without moving.
for corner in "$((x0 + 3)) $((y0 + 50))" "$x0 $y0" "$((x0 + 3)) $y0" "$x0 $((y0 + 50))"; do
  read -r cx cy <<<"$corner"
  # The read-out is copied afresh: the field of a frame erased is disabled and copies nothing.
  printf 'none' | xclip -selection clipboard
  xdotool mousemove "$cx" "$cy"
  xdotool keydown alt
  xdotool click 1
  xdotool keyup alt
  wait_for 30 frame_reads "3 x 50" || fail "after an Alt-click on the corner $((cx - x0)),$((cy - y0)) the frame reads \"$(clipboard)\", not 3 x 50"
  framed || fail "after an Alt-click on the corner $((cx - x0)),$((cy - y0)) the frame is no longer shown"
done
screenshot "clicked"
quit_from_palette
