#!/usr/bin/env bash
# A capture of a monitor at 150 % (108 dpi, dpi factor 1) shows at 100 % one captured pixel on
# one pixel of the screen, as its resolution gives (72 / 108 points a pixel), and a crop frame
# on it keeps exactly the captured pixels inside the frame as it is drawn. The view was once
# drawn at one point a pixel: 1.5 screen pixels for each captured one.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"

pattern_desktop
/usr/bin/convert "$E2E_OUTPUT/desktop.ppm" -depth 8 "$E2E_OUTPUT/desktop8.ppm"
QT_SCALE_FACTOR=1.5 start_to_palette
take_capture
activate "$capture"
xdotool mousemove 0 0
client_area "$capture"
note "capture window inside ${WIDTH}x$HEIGHT+$X+$Y"
# The middle of the canvas, which holds the middle of the screen's picture: the canvas ends
# 86 points (129 pixels) above the inside's bottom edge and begins 20 points under the menu bar.
mx=$((X + WIDTH / 2))
my=$((Y + (HEIGHT - 129) / 2))

# The block of 48 x 48 screen pixels there is a block of the screen's own pixels: ox, oy is
# where the screen's pixel 0, 0 shows.
one_to_one() {
  /usr/bin/import -window root -depth 8 "$E2E_OUTPUT/view.ppm"
  local at
  at=$(python3 "$here/ppm_block.py" "$E2E_OUTPUT/desktop8.ppm" "$E2E_OUTPUT/view.ppm" $((mx - 24)) $((my - 24)) 48 48) || return 1
  read -r dx dy <<<"$at"
  ox=$((mx - 24 - dx))
  oy=$((my - 24 - dy))
}
wait_for 30 one_to_one || fail "the view's middle at 100 % is not the screen's pixels one for one"
note "the screen's pixel 0,0 shows at $ox,$oy"

# A frame of about 80 x 50 points over the middle, drawn with Alt.
alt_drag $((mx - 60)) $((my - 40)) $((mx + 60)) $((my + 35))
# The frame's yellow outline (255 255 51) along the row and the column through the middle: the
# inside lies between its two lines.
yellow_runs() {
  awk -F'[(),:]' 'NR > 1 { y = ($4 == 255 && $5 == 255 && $6 == 51)
      if (state == 0 && y) state = 1; else if (state == 1 && !y) { state = 2; inner = $1 }
      else if (state == 2 && y) { state = 3; end = $1 } }
    END { print inner + 0, end + 0 }' "$1"
}
outlined() {
  /usr/bin/import -window root "$E2E_OUTPUT/framed.png"
  /usr/bin/convert "$E2E_OUTPUT/framed.png" -crop "240x1+$((mx - 120))+$my" +repage -depth 8 txt:- >"$E2E_OUTPUT/row.txt"
  /usr/bin/convert "$E2E_OUTPUT/framed.png" -crop "1x160+$mx+$((my - 80))" +repage -depth 8 txt:- |
    sed 's/^\([0-9]*\),\([0-9]*\):/\2,\1:/' >"$E2E_OUTPUT/column.txt"
  read -r in_left in_right < <(yellow_runs "$E2E_OUTPUT/row.txt")
  read -r in_top in_bottom < <(yellow_runs "$E2E_OUTPUT/column.txt")
  [ "$in_right" -gt "$in_left" ] && [ "$in_bottom" -gt "$in_top" ]
}
wait_for 30 outlined || fail "no crop frame drawn over the middle of the view"
# In screen pixels: from the first inside pixel up to the next outline, excluded.
in_left=$((mx - 120 + in_left))
in_right=$((mx - 120 + in_right))
in_top=$((my - 80 + in_top))
in_bottom=$((my - 80 + in_bottom))
note "the frame's inside on the screen: $in_left,$in_top to $in_right,$in_bottom"

# The crop button, 150 points from the inside's left and 30 above its bottom.
xdotool mousemove $((X + 225)) $((Y + HEIGHT - 45)) click 1
save_capture
/usr/bin/convert "$saved" -depth 8 "$E2E_OUTPUT/saved.ppm"
size=$(/usr/bin/identify -format '%w %h' "$saved")
at=$(python3 "$here/ppm_block.py" "$E2E_OUTPUT/desktop8.ppm" "$E2E_OUTPUT/saved.ppm") ||
  fail "the saved crop (${size/ /x}) is not a block of the screen's pixels"
read -r sx sy <<<"$at"
note "saved ${size/ /x}, the screen's pixels from $sx,$sy"
# Where those pixels showed, against the frame's inside: a pixel at most, for the rounding of
# the outline's points to pixels.
within_one() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ]; }
within_one $((sx + ox)) "$in_left" || fail "the crop starts at screen column $((sx + ox)), the frame's inside at $in_left"
within_one $((sy + oy)) "$in_top" || fail "the crop starts at screen row $((sy + oy)), the frame's inside at $in_top"
within_one $((sx + ox + ${size% *})) "$in_right" || fail "the crop ends before screen column $((sx + ox + ${size% *})), the frame's inside before $in_right"
within_one $((sy + oy + ${size#* })) "$in_bottom" || fail "the crop ends before screen row $((sy + oy + ${size#* })), the frame's inside before $in_bottom"
quit_from_palette
