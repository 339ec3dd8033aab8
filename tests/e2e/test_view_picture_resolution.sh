#!/usr/bin/env bash
# An opened picture is drawn at the size its resolution gives, 72 / dpi points a pixel: the
# 300 x 200 pattern at 96 dpi shows at 100 % on a monitor at 100 % as 225 x 150 pixels, and a
# crop frame on it keeps the pixels whose larger part lies inside it, 4 / 3 of a pixel a point.
# The view was once drawn at one point a pixel whatever the resolution, 1.33 times too large.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"

mkdir -p "$HOME/pictures"
make_pattern "$E2E_OUTPUT/pattern72.png"
/usr/bin/convert "$E2E_OUTPUT/pattern72.png" -units PixelsPerInch -density 96 "$HOME/pictures/pattern.png" ||
  fail "ImageMagick could not make the 96-dpi pattern"
start_to_palette
open_picture "$HOME/pictures/pattern.png"
activate "$capture"
xdotool mousemove 0 0
find_canvas
wait_for 30 scale_reads "100%" || fail "the display scale reads \"$(clipboard)\", not 100%"

# The view's extent along the canvas's middle row and column: the pattern is never the canvas's
# grey (its green is 0 or 255). Sets LEFT, TOP (canvas points), VIEW_W and VIEW_H.
cx=$(((CANVAS_W + 1) / 2))
cy=$(((CANVAS_H + 1) / 2))
extent() {
  awk -F'[(),:]' 'NR > 1 && !($4 == 128 && $5 == 128 && $6 == 128) { if (first == "") first = $1; n++ }
    END { print first + 0, n + 0 }' "$1"
}
measured() {
  screenshot view
  /usr/bin/convert "$E2E_OUTPUT/view.png" -crop "$((CANVAS_W - 2))x1+$((CANVAS_X + 1))+$((CANVAS_Y + cy))" +repage \
    -depth 8 txt:- >"$E2E_OUTPUT/row.txt"
  /usr/bin/convert "$E2E_OUTPUT/view.png" -crop "1x$((CANVAS_H - 2))+$((CANVAS_X + cx))+$((CANVAS_Y + 1))" +repage \
    -depth 8 txt:- | sed 's/^\([0-9]*\),\([0-9]*\):/\2,\1:/' >"$E2E_OUTPUT/column.txt"
  read -r LEFT VIEW_W < <(extent "$E2E_OUTPUT/row.txt")
  read -r TOP VIEW_H < <(extent "$E2E_OUTPUT/column.txt")
  LEFT=$((LEFT + 1))
  TOP=$((TOP + 1))
  [ "$VIEW_W $VIEW_H" = "225 150" ]
}
wait_for 30 measured || fail "the 300x200 picture at 96 dpi shows ${VIEW_W}x$VIEW_H pixels at 100 %, not 225x150"
note "the view lies ${VIEW_W}x$VIEW_H from canvas point $LEFT,$TOP"
# Centred as it is drawn: Round(225 / 2) and Round(150 / 2) points left of and above the centre.
[ "$LEFT $TOP" = "$((cx - 113)) $((cy - 75))" ] || fail "the view lies from $LEFT,$TOP, not centred on $cx,$cy"

# A frame whose inside runs from 30 to 90 points right of the view's left edge and from 15 to 60
# points below its top: the picture's columns 40 to 119 and rows 20 to 79.
alt_drag $((CANVAS_X + LEFT + 29)) $((CANVAS_Y + TOP + 14)) $((CANVAS_X + LEFT + 91)) $((CANVAS_Y + TOP + 61))
wait_for 30 frame_reads "62 x 47" || fail "the crop frame reads \"$(clipboard)\", not 62 x 47"
crop_and_save "x1 - 80 x 60" "80 60" "40 20" "119 79"

# What was kept stays where it was shown: its first pixel at the frame's inside corner.
screenshot "kept"
read -r r _ b <<<"$(pixel "$E2E_OUTPUT/kept.png" $((CANVAS_X + LEFT + 30)) $((CANVAS_Y + TOP + 15)))"
[ "$r $b" = "40 20" ] || fail "the view shows column $r row $b where the first kept pixel was shown, not 40 20"
quit_from_palette
