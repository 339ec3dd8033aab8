#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# Twenty rearrangements of the monitors in a row, each in one grab of the server, under the
# capture window; the toolkit takes each in on its own connection, after the program has heard of
# it on its own, so that the program may look at monitors that are partly those of before. Whatever
# came in between, the window ends as after the last layout alone: where it stood, whole on the
# monitor that now lies there, at 710x519 points in that monitor's pixels. Three storms in turn,
# ending with the monitors swapped, set back, and swapped again; then a real drag back onto the
# main monitor.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=rearranged_lib.sh
source "$(dirname "$E2E_LIB")/rearranged_lib.sh"
main_left=1280x1024+0+0 side_right=1920x1200+1280+0
side_left=1920x1200+0+0 main_right=1280x1024+1920+0
use_monitors "MAIN=1;SIDE=1.5" "MAIN $main_left" "SIDE $side_right"
start_to_palette
take_capture
wait_for 30 whole_on "$capture" "$main_left" || fail "the capture window did not open whole on MAIN"
points_width=710 points_height=519
relay=$(helper relay_monitor -lxcb -lxcb-randr)

# storm NAME LAST_LAYOUT MONITOR RATIO: nineteen layouts, the main monitor narrowed and the two
# swapped in turn, then the last one; the window must end whole on MONITOR at RATIO, its frame's
# corner where it stood before.
storm() {
  local name=$1 last=$2 monitor=$3 ratio=$4 before bx by i X Y WIDTH HEIGHT
  read -r bx by _ <<<"$(window_frame "$capture")"
  before="$bx $by"
  for i in $(seq 1 19); do
    if [ $((i % 2)) = 1 ]; then
      "$relay" MAIN 1024x768+0+0 SIDE 1920x1200+1024+0 || fail "$name: layout $i"
    else
      "$relay" SIDE "$side_left" MAIN "$main_right" || fail "$name: layout $i"
    fi
  done
  # shellcheck disable=SC2086 # the layout's words
  rearrange $last
  wait_for 30 same_points "$ratio" ||
    fail "$name: the capture window is $(client_area "$capture"; echo "${WIDTH}x$HEIGHT+$X+$Y") pixels, not 710x519 points at $ratio"
  wait_for 30 whole_on "$capture" "$monitor" ||
    fail "$name: the capture window's frame $(window_frame "$capture") does not lie whole on $monitor"
  read -r bx by _ <<<"$(window_frame "$capture")"
  near "$bx $by" "$before" || fail "$name: the capture window moved from $before to $bx,$by"
  note "$name: frame $(window_frame "$capture")"
}

storm "swapped" "SIDE $side_left MAIN $main_right" "$side_left" 1.5
storm "set back" "MAIN $main_left SIDE $side_right" "$main_left" 1
storm "swapped again" "SIDE $side_left MAIN $main_right" "$side_left" 1.5
move_capture_window "back onto MAIN" 2000 60 "$main_right"
wait_for 30 same_points 1 ||
  fail "dragged onto MAIN the capture window is $(client_area "$capture"; echo "${WIDTH}x$HEIGHT") pixels, not 710x519 points"
stop_app
exit 0
