#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The palette, which the user cannot resize, dragged by its title bar from the main monitor at
# 100 % onto a 1920 x 1200 monitor at 200 %: it keeps its size in points there, twice its pixels,
# with its limits at that size, and its controls lie inside it (its colour swatch shows where its
# layout puts it); folded and unfolded there it keeps that ratio. Dragged back, it is as it was.
# It once kept its 170 x 125 pixels and the limits that held it so, its read-outs, slider, swatch
# and check boxes outside it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x800+0+0 big=1920x1200+1280+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

start_to_palette
wait_for 30 swatch_shown 1 || fail "the palette's swatch is not where its layout puts it at 100 %"
move_fixed_window palette "$palette" 170 1 1480 100 "$big" 2
wait_for 30 swatch_shown 2 || fail "the palette's swatch is not where its layout puts it at 200 %: its controls lie outside it"
screenshot palette-at-200
# Folded there with its disclosure triangle (11 by 23 points into the content), it keeps its
# width and loses the 78 points of the lower rows, in this monitor's pixels.
client_area "$palette"
open_height=$HEIGHT
xdotool mousemove $((X + 22)) $((Y + HEIGHT - 224 + 46)) click 1
wait_for 30 follows "$palette" 340 $((open_height - 156)) 0 ||
  fail "folded at 200 %, the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 340x$((open_height - 156))"
client_area "$palette"
xdotool mousemove $((X + 22)) $((Y + HEIGHT - 68 + 46)) click 1
wait_for 30 follows "$palette" 340 "$open_height" 0 || fail "unfolded at 200 %, the palette is not 340x$open_height pixels again"
move_fixed_window palette-back "$palette" 170 2 300 200 "$main" 1
wait_for 30 swatch_shown 1 || fail "the palette's swatch is not where its layout puts it back at 100 %"
stop_app
exit 0
