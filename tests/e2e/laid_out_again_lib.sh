# The palette and the key-code window on a monitor whose resolution is lowered and which is then
# taken away, for the tests that source this after lib.sh.
# shellcheck shell=bash
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=key_window_lib.sh
source "$(dirname "$E2E_LIB")/key_window_lib.sh"

# run_laid_out_again RATIO: the palette and the key-code window dragged by their title bars onto
# a 1920 x 1200 monitor at RATIO, beside the main 1280 x 800 one at 100 %, across its left edge
# (their middle on it, a part of them on the main monitor). The monitor is laid out again at
# 1280 x 800, as when its resolution is lowered: the toolkit keeps the screen it knew, of another
# size, and both windows stay on it, as they were. Then it is taken away: the window manager
# leaves both where they are, already in part on the main monitor, so that no change of their
# place or size comes from it; the toolkit moves them to the main monitor, which it tells only as
# a change of screen. Both must end at their size in points in the main monitor's pixels, with
# their limits at that size, and answer there: the key-code window dragged by its title bar keeps
# its size and shows a key struck into it, and the palette folds at a click on its fold control.
run_laid_out_again() {
  local ratio=$1 main=1280x800+0+0 side=1920x1200+1280+0 lower=1280x800+1280+0
  local palette_height key_height palette_wide key_wide palette_side_height key_side_height
  local X Y WIDTH HEIGHT window name id wide high
  use_monitors "MAIN=1;SIDE=$ratio" "MAIN $main" "SIDE $side"

  start_to_palette
  open_key_window
  client_area "$palette"
  palette_height=$HEIGHT
  client_area "$keywin"
  key_height=$HEIGHT
  palette_wide=$(awk -v r="$ratio" 'BEGIN { printf "%d", 170 * r + 0.5 }')
  key_wide=$(awk -v r="$ratio" 'BEGIN { printf "%d", 260 * r + 0.5 }')
  # The frames' corners a little left of the monitor's edge: the middles just past it.
  move_fixed_window palette "$palette" 170 1 1200 100 "$side" "$ratio"
  palette_side_height=$HEIGHT_AFTER
  move_fixed_window key-code "$keywin" 260 1 1160 400 "$side" "$ratio"
  key_side_height=$HEIGHT_AFTER

  lay_out_again SIDE "$lower"
  xrandr --listmonitors
  for window in palette:"$palette":"$palette_wide":"$palette_side_height" key-code:"$keywin":"$key_wide":"$key_side_height"; do
    IFS=: read -r name id wide high <<<"$window"
    wait_for 30 on_monitor "$id" "$lower" || fail "$name: no longer on the monitor laid out again at $lower"
    wait_for 30 follows "$id" "$wide" "$high" 0 ||
      fail "$name: on the monitor laid out again it is $(client_area "$id"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$id"), not ${wide}x$high"
  done
  screenshot laid-out-again

  xrandr --delmonitor SIDE >/dev/null || fail "xrandr refused to take the monitor away"
  xrandr --listmonitors
  wait_for 30 follows "$palette" 170 "$palette_height" 0 ||
    fail "with its monitor taken away, the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$palette_height"
  wait_for 30 follows "$keywin" 260 "$key_height" 0 ||
    fail "with its monitor taken away, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 260x$key_height"
  screenshot after-removal

  title_drag "$keywin" 100 400
  wait_for 30 whole_on "$keywin" "$main" || fail "the key-code window was not dragged onto the main monitor"
  wait_for 30 follows "$keywin" 260 "$key_height" 0 ||
    fail "dragged on the main monitor, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 260x$key_height"
  shot before-key
  strike a before-key after-key || fail "the key-code window did not show the key struck (see before-key.png)"

  # The drag took the application's activation away for a moment: the first click on the
  # palette since it came back is taken by the palette's front canvas, which a click where no
  # control lies (164 by 100 points into the content, the palette's lowest 112 points) takes.
  # The key struck was handled after the activation, and each click is handled after the one
  # before. Then a click on the fold control (its middle 11 by 23 points into the content): the
  # palette folds to its two top rows, 78 points lower, and its limits follow.
  client_area "$palette"
  xdotool mousemove $((X + 164)) $((Y + HEIGHT - 112 + 100)) click 1
  xdotool mousemove $((X + 11)) $((Y + HEIGHT - 112 + 23)) click 1
  wait_for 30 follows "$palette" 170 $((palette_height - 78)) 0 ||
    fail "after a click on its fold control the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not 170x$((palette_height - 78))"
  screenshot folded
  stop_app
}
