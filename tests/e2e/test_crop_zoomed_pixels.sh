#!/usr/bin/env bash
# At 3000 % a crop frame drawn with Alt over parts of six columns and five rows of a 300 x 200
# picture keeps exactly the pixels whose larger part lies inside it: inside the frame lie image
# columns 142.93 to 147.07 and rows 97.83 to 101.77, so the saved picture is columns 143 to 146
# and rows 98 to 101. The crop once truncated the start and the width apart and kept columns 142
# to 145 and rows 97 to 99: a pixel mostly outside the frame in, one wholly inside it out.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"

start_with_pattern
scale_to_largest
find_canvas

# The view is centred: its 9000 x 6000 points lie from (cx - 4500, cy - 3000) of the canvas.
cx=$(((CANVAS_W + 1) / 2))
cy=$(((CANVAS_H + 1) / 2))
# Canvas points (cx - 213, cy - 66) to (cx - 87, cy + 54), as (122, 131) to (248, 251) are on the
# canvas of the window's design size.
alt_drag $((CANVAS_X + cx - 213)) $((CANVAS_Y + cy - 66)) $((CANVAS_X + cx - 87)) $((CANVAS_Y + cy + 54))
wait_for 30 frame_reads "126 x 120" || fail "the crop frame reads \"$(clipboard)\", not 126 x 120"
screenshot "framed"

# The crop button, then the save with Ctrl+S into the capture folder under the picture's name.
crop_and_save "x1 - 4 x 4" "4 4" "143 98" "146 101"

# The view is centred on what was kept: the four pixels stay where they were shown, from canvas
# point (cx - 210, cy - 60), 120 points a side.
screenshot "kept"
read -r r _ b <<<"$(pixel "$E2E_OUTPUT/kept.png" $((CANVAS_X + cx - 210 + 15)) $((CANVAS_Y + cy - 60 + 15)))"
[ "$r $b" = "143 98" ] || fail "the view shows column $r row $b where the first kept pixel was shown, not 143 98"
read -r r _ b <<<"$(pixel "$E2E_OUTPUT/kept.png" $((CANVAS_X + cx - 90 - 15)) $((CANVAS_Y + cy + 60 - 15)))"
[ "$r $b" = "146 101" ] || fail "the view shows column $r row $b where the last kept pixel was shown, not 146 101"
quit_from_palette
