#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The capture window's title bar held mid-drag while the two monitors are swapped in one grab of
# the server: the drag goes on and is let go. The program hears the let-go before the toolkit has
# taken in where the window manager left the window; the window must land where it was let go,
# whole on that monitor, at 710x519 points in its pixels, not back where it stood at the swap.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/rearranged_lib.sh"
main_left=1280x1024+0+0 side_right=1920x1200+1280+0
side_left=1920x1200+0+0 main_right=1280x1024+1920+0
use_monitors "MAIN=1;SIDE=1.5" "MAIN $main_left" "SIDE $side_right"
start_to_palette
take_capture
wait_for 30 whole_on "$capture" "$main_left" || fail "the capture window did not open whole on MAIN"
points_width=710 points_height=519

# held_swap_drag X Y: presses on the capture window's title bar, takes a third of the way to X,Y,
# swaps the monitors (SIDE to the left, MAIN to the right), goes on and lets go with the frame's
# corner at X,Y.
held_swap_drag() {
  local x=$1 y=$2 fx fy fw fh top gx gy step
  activate "$capture"
  read -r fx fy fw fh <<<"$(window_frame "$capture")"
  read -r _ _ top _ < <(xprop -id "$capture" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  gx=$((fx + fw / 2)) gy=$((fy + top / 2))
  xdotool mousemove "$gx" "$gy"
  xdotool mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $((gx + (x - fx) * step / 12)) $((gy + (y - fy) * step / 12))
    sleep 0.05
  done
  rearrange SIDE "$side_left" MAIN "$main_right"
  for step in $(seq 5 12); do
    xdotool mousemove $((gx + (x - fx) * step / 12)) $((gy + (y - fy) * step / 12))
    sleep 0.05
  done
  note "let go at $(xdotool getmouselocation) with the frame at $(window_frame "$capture")"
  xdotool mouseup 1
}

# landed NAME MONITOR RATIO X Y: the window lies whole on MONITOR at its points there, its frame's
# corner where it was let go, or moved only so far as to lie whole.
landed() {
  local name=$1 monitor=$2 ratio=$3 x=$4 y=$5 X Y WIDTH HEIGHT lx ly
  wait_for 30 whole_on "$capture" "$monitor" ||
    fail "$name: the capture window's frame $(window_frame "$capture") does not lie whole on $monitor"
  wait_for 30 same_points "$ratio" ||
    fail "$name: at ratio $ratio the capture window is $(client_area "$capture"; echo "${WIDTH}x$HEIGHT") pixels, not 710x519 points"
  read -r lx ly _ <<<"$(window_frame "$capture")"
  near "$lx $ly" "$x $y" || fail "$name: let go with its frame at $x,$y, the capture window lies at $lx,$ly"
  note "$name: frame $(window_frame "$capture")"
}

# Let go on SIDE, which came under the window at the swap: where it was let go, at 1.5.
held_swap_drag 300 60
landed "let go on SIDE" "$side_left" 1.5 300 60
rearrange MAIN "$main_left" SIDE "$side_right"
wait_for 30 whole_on "$capture" "$main_left" ||
  fail "swapped back, the capture window's frame $(window_frame "$capture") does not lie whole on MAIN"
wait_for 30 same_points 1 || fail "swapped back, the capture window is not 710x519 points at 1"
# Let go on MAIN, which went to the right at the swap: there, at 1.
held_swap_drag 2000 60
landed "let go on MAIN" "$main_right" 1 2000 60
stop_app
exit 0
