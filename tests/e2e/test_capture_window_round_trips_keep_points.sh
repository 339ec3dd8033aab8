#!/usr/bin/env bash
# e2e-screen: 3840x1600x24
# The capture window placed on the main monitor, 1280 x 1024 at 100 %, dragged by its title bar
# onto a 2560 x 1600 monitor at 200 % (1280 x 800 points, room enough for it) and back, twice:
# after every landing it has the size in points that it had when placed, within a point. It
# once kept its pixels, half its width in points at 200 %, and brought the halved size back, so
# that every round trip halved it again: the window manager sized it, as it moved it, at the
# size it had when the move began, over the size the window asked for on the way.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 big=2560x1600+1280+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

start_to_palette
take_capture
wait_for 30 whole_on "$capture" "$main" || fail "the capture window did not open whole on the main monitor"
client_area "$capture"
points_wide=$WIDTH points_high=$HEIGHT
note "placed: ${points_wide}x$points_high points"

# in_points RATIO: the window's inside is its first size in points at that ratio, within a point.
in_points() {
  local X Y WIDTH HEIGHT
  client_area "$capture"
  awk -v w="$WIDTH" -v h="$HEIGHT" -v r="$1" -v pw="$points_wide" -v ph="$points_high" \
    'BEGIN { dw = w / r - pw; dh = h / r - ph; exit !(dw >= -1 && dw <= 1 && dh >= -1 && dh <= 1) }'
}

# lands NAME X Y MONITOR RATIO: dragged there, the window keeps its size in points.
lands() {
  local X Y WIDTH HEIGHT
  move_capture_window "$1" "$2" "$3" "$4"
  if ! wait_for 30 in_points "$5"; then
    client_area "$capture"
    fail "$1: at ratio $5 the capture window is ${WIDTH}x$HEIGHT pixels with limits $(size_limits "$capture"), not the ${points_wide}x$points_high points that it had"
  fi
  client_area "$capture"
  note "$1: ${WIDTH}x$HEIGHT pixels at ratio $5"
}

for trip in 1 2; do
  lands "trip $trip, at 200 %" 1480 100 "$big" 2
  screenshot "trip-$trip-at-200"
  lands "trip $trip, back at 100 %" 100 100 "$main" 1
  screenshot "trip-$trip-back-at-100"
done
stop_app
exit 0
