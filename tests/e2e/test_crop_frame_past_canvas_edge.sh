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
# A held key does not repeat: the arrows below are held until the frame has moved, which takes
# seconds on a loaded machine, and a repeating key would carry the frame on meanwhile.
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

# Alt-drawn on the grey top-left of the canvas, 50 x 40 points from (19, 19): its bottom line on
# row 58 from 19 to 68.
alt_drag $((CANVAS_X + 19)) $((CANVAS_Y + 19)) $((CANVAS_X + 69)) $((CANVAS_Y + 59))
wait_for 30 frame_reads "50 x 40" || fail "the crop frame reads \"$(clipboard)\", not 50 x 40"
wait_for 30 framed_at 19 19 69 59 || fail "the frame is not drawn"

# The frame's bottom line, on canvas row 58 while the keys move it: "FIRST LAST", the first and
# the last of its points that the canvas shows, or nothing when none is drawn there.
bottom_line() {
  /usr/bin/import -window root -crop "200x1+$CANVAS_X+$((CANVAS_Y + 58))" +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[(),:]' 'NR > 1 && $4 == 255 && $5 == 255 && $6 == 51 { if (first == "") first = $1; last = $1 }
      END { if (first != "") print first, last }'
}
# Sets line_now to the bottom line; true once it differs from the one given.
line_now=''
moved_from() { line_now=$(bottom_line); [ "$line_now" != "$1" ]; }
# Alt+KEY held down until the frame has moved, again while it shows, until its bottom line ends
# at most (Left) or at least (Right) at the point given: the frame passes every point on its
# way, -1 too. The window reads which keys are down as it handles the press, so the key stays
# down until the move is seen; with the server's key repeat off (above), one press is one step
# however long a loaded machine takes to see it.
alt_arrow_until() {
  local key=$1 end=$2 line
  activate "$capture"
  line=$(bottom_line)
  for _ in $(seq 60); do
    [ -n "$line" ] || return 1
    if [ "$key" = Left ]; then [ "${line#* }" -le "$end" ] && return 0; else [ "${line#* }" -ge "$end" ] && return 0; fi
    xdotool keydown alt keydown "$key"
    wait_for 30 moved_from "$line" || true
    xdotool keyup "$key" keyup alt
    line=$line_now
  done
  return 1
}
# The canvas takes the keys once clicked; a click without Alt leaves the frame alone.
xdotool mousemove $((CANVAS_X + 300)) $((CANVAS_Y + 300)) click 1
# Point by point to the left until the anchor lies past the canvas's left edge, -1 or beyond:
# the bottom line from 19 to 68 ends at 48 or before.
alt_arrow_until Left 48 || problem "Alt+Left took the frame away on its way past the canvas's left edge"
# And back to the right until the anchor lies on the canvas again, at 9 or beyond.
alt_arrow_until Right 58 || problem "Alt+Right did not bring the frame back onto the canvas"
if [ -z "$(bottom_line)" ]; then
  # Lost: a frame drawn anew, so that the drag below is tried all the same.
  alt_drag $((CANVAS_X + 9)) $((CANVAS_Y + 19)) $((CANVAS_X + 59)) $((CANVAS_Y + 59))
  wait_for 30 framed_at 9 19 59 59 || fail "the frame drawn anew is not drawn"
fi
read -r first last <<<"$(bottom_line)"
note "after the keys the frame's bottom line shows from $first to $last"
[ "$((last - first))" = 49 ] || problem "after the keys the frame is $((last - first + 1)) points wide, not 50"

# Alt-dragged by its middle 20 points up: the anchor's top on -1.
mid=$((first + 25))
alt_drag $((CANVAS_X + mid)) $((CANVAS_Y + 39)) $((CANVAS_X + mid)) $((CANVAS_Y + 19))
wait_for 30 framed_at "$first" -1 $((first + 50)) 39 ||
  problem "after an Alt-drag 20 points up the frame is not drawn from $first,-1 to $((first + 50)),39"
frame_reads "50 x 40" || problem "after the drag the frame reads \"$(clipboard)\", not 50 x 40"
# And down again by a drag.
alt_drag $((CANVAS_X + mid)) $((CANVAS_Y + 19)) $((CANVAS_X + mid)) $((CANVAS_Y + 29))
wait_for 30 framed_at "$first" 9 $((first + 50)) 49 ||
  problem "after an Alt-drag back down the frame is not drawn from $first,9 to $((first + 50)),49"

[ -z "$problems" ] || fail "$problems"
quit_from_palette
