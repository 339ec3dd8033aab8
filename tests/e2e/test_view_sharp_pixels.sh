#!/usr/bin/env bash
# At 3000 % every pixel of the picture shows as a sharp block of 30 x 30 screen pixels of its
# own colour, so that the user sees which pixels a crop frame takes. The view was once smoothed
# at every scale: the blocks of a checkerboard blurred into each other, greys between black and
# white across each block.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"

start_with_pattern
scale_to_largest
# Moved off the canvas, the pointer leaves the pixels alone.
xdotool mousemove 0 0
find_canvas

# The column 150 of the picture lies from canvas point cx - 4500 + 150 x 30 = cx: the six whole
# blocks from there, along the row through the middle of the picture's row 100 (cy + 15).
cx=$(((CANVAS_W + 1) / 2))
cy=$(((CANVAS_H + 1) / 2))
[ "$CANVAS_W" -gt $((2 * 180)) ] || fail "the canvas is too narrow for six blocks"
# Each screen pixel is its block's own: red the column, green black or white as the checkerboard.
# Waited for up to 30 s, the time that the view at the new scale may take to show.
bad=''
sharp() {
  screenshot "view"
  /usr/bin/convert "$E2E_OUTPUT/view.png" -crop "180x1+$((CANVAS_X + cx))+$((CANVAS_Y + cy + 15))" +repage \
    -depth 8 txt:- >"$E2E_OUTPUT/row.txt"
  bad=$(awk -F'[(),:]' 'NR > 1 { x = $1; r = $4; g = $5; b = $6; col = 150 + int(x / 30)
      want_g = ((col + 100) % 2) ? 255 : 0
      if (r != col || g != want_g || b != 100) { n++; if (n <= 5) printf "x+%d: %d,%d,%d not %d,%d,100; ", x, r, g, b, col, want_g } }
      END { print n + 0 }' "$E2E_OUTPUT/row.txt")
  [ "${bad##* }" = 0 ]
}
wait_for 30 sharp || fail "the view at 3000 % is not sharp blocks of the picture's pixels: $bad"
quit_from_palette
