#!/usr/bin/env bash
# A crop frame moved past the canvas's left or top edge stays a frame, by the keys and by the
# mouse: its corners may lie on any point. The frame once vanished for good when its anchor
# landed on -1, the value that meant "no frame": Alt+arrows moved nothing more and it could not
# be brought back.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"

# A key held down repeats on its own otherwise: each step here is one press.
xset r off
start_with_pattern
activate "$capture"
find_canvas

# Yellow frame pixels (255 255 51) of the screen in the area W x H + X + Y of the canvas.
yellow() {
  /usr/bin/import -window root -crop "$3x$4+$((CANVAS_X + $1))+$((CANVAS_Y + $2))" +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' 'NR > 1 && $3 == 255 && $4 == 255 && $5 == 51 { n++ } END { print n + 0 }'
}
# The frame from canvas points LEFT, TOP to RIGHT, BOTTOM is drawn: its outline covers the
# points from the one corner up to the other, excluded, so that its right and bottom lines lie on
# RIGHT - 1 and BOTTOM - 1, whole, as far as the canvas shows them (its anchor may lie off it).
framed_at() {
  local right=$(($3 - 1)) bottom=$(($4 - 1)) from_x=$(($1 < 0 ? 0 : $1)) from_y=$(($2 < 0 ? 0 : $2))
  [ "$(yellow "$right" "$from_y" 1 $((bottom - from_y)))" -ge $((bottom - from_y)) ] &&
    [ "$(yellow "$from_x" "$bottom" $((right - from_x)) 1)" -ge $((right - from_x)) ]
}
problems=''
problem() { note "$*"; screenshot "problem-$(echo "$problems" | wc -l)"; problems+="$*; "; }

# Alt-drawn on the grey top-left of the canvas, 50 x 40 points from (19, 19).
alt_drag $((CANVAS_X + 19)) $((CANVAS_Y + 19)) $((CANVAS_X + 69)) $((CANVAS_Y + 59))
wait_for 30 frame_reads "50 x 40" || fail "the crop frame reads \"$(clipboard)\", not 50 x 40"
wait_for 30 framed_at 19 19 69 59 || fail "the frame is not drawn"

# Alt+Shift+Left twice, 10 points each: the anchor on -1.
alt_shift_arrow() {
  activate "$capture"
  xdotool keydown alt keydown shift keydown "$1"
  wait_for 30 framed_at "${@:2}" || problem "after Alt+Shift+$1 the frame is not drawn from $2,$3 to $4,$5"
  xdotool keyup "$1" keyup shift keyup alt
}
# The canvas takes the keys once clicked; a click without Alt leaves the frame alone.
xdotool mousemove $((CANVAS_X + 300)) $((CANVAS_Y + 300)) click 1
alt_shift_arrow Left 9 19 59 59
alt_shift_arrow Left -1 19 49 59
# And back, 10 points to the right.
alt_shift_arrow Right 9 19 59 59

# Alt-dragged by its middle 20 points up: the anchor's top on -1.
alt_drag $((CANVAS_X + 34)) $((CANVAS_Y + 39)) $((CANVAS_X + 34)) $((CANVAS_Y + 19))
wait_for 30 framed_at 9 -1 59 39 || problem "after an Alt-drag 20 points up the frame is not drawn from 9,-1 to 59,39"
frame_reads "50 x 40" || problem "after the drag the frame reads \"$(clipboard)\", not 50 x 40"
# And down again by a drag.
alt_drag $((CANVAS_X + 34)) $((CANVAS_Y + 19)) $((CANVAS_X + 34)) $((CANVAS_Y + 29))
wait_for 30 framed_at 9 9 59 49 || problem "after an Alt-drag back down the frame is not drawn from 9,9 to 59,49"

[ -z "$problems" ] || fail "$problems"
quit_from_palette
