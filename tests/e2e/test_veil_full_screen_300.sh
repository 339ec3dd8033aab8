#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The veil on a 1280 x 1024 monitor at 300 % (341.3 points high). In window mode it keeps the
# size in pixels that it was given, through the palette's activations. In full screen it paints
# its last row, a shape drawn to that row has its outline there, and the mouse reads the point
# under the pixel: pixel 2 is in point 0, the next to last row in point 340, the last in 341 (a
# third of which is on the screen). So it does after each further switch to full screen, and each
# switch back gives it its window's size again, and after it is hidden and shown again.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"
use_veil_layout at-300

start_to_palette
find_veil || fail "no veil on the screen"

veil_size_is() {
  local X Y WIDTH HEIGHT
  client_area "$veil"
  [ "${WIDTH}x$HEIGHT" = "$1" ]
}
# Given 300 x 200 pixels on the main monitor, then moved onto the one at 300 %.
xdotool windowsize --sync "$veil" 300 200
wait_for 10 veil_size_is 300x200 || fail "the veil did not take 300 x 200 pixels"
read -r at_x at_y <<<"$veil_at"
xdotool windowmove --sync "$veil" "$at_x" "$at_y" 2>/dev/null || xdotool windowmove "$veil" "$at_x" "$at_y"
on_the_monitor() { local X Y WIDTH HEIGHT; client_area "$veil"; [ "$X" -ge "$at_x" ] && [ "$Y" -ge "$at_y" ]; }
wait_for 10 on_the_monitor || fail "the veil did not move to $veil_at"
keeps_size() {
  local round
  for round in 1 2; do
    activate "$veil"
    activate "$palette"
    handled "$veil"
    veil_size_is "$1" || {
      client_area "$veil"
      fault "after $round activations of the palette the veil is ${WIDTH}x$HEIGHT, not $1"
      return 0
    }
  done
  note "the veil keeps $1 pixels through the palette's activations"
}
keeps_size 300x200
# Sized there by the user, to a size that is no whole number of points.
xdotool windowsize --sync "$veil" 301 203
if wait_for 10 veil_size_is 301x203; then
  keeps_size 301x203
else
  client_area "$veil"
  fault "the veil sized to 301 x 203 on the monitor at 300 % is ${WIDTH}x$HEIGHT"
fi

veil_full_screen
edge_painted row

client_area "$veil"
# A press on pixel 2, two thirds into point 0, starts the shape at point 0.
draw_on_veil 2 2 60 30
size_reads "21, 11" "from pixel 2,2 to 60,30"
# The next to last row lies in point 340, the last in point 341.
draw_on_veil 300 990 600 1022
size_reads "101, 11" "from row 990 to the next to last row"
draw_on_veil 300 990 600 1023
size_reads "101, 12" "from row 990 to the last row"
on_edge=$(shape_pixels_on_row $((Y + HEIGHT - 1)) $((X + 300)) $((X + 600)))
[ "$on_edge" -ge 290 ] || fault "a shape drawn to the last row shows $on_edge pixels of its outline there, not its bottom"
note "the shape's bottom: $on_edge pixels on the last row"
# Each switch to full screen makes the window anew, which the window manager may first show on
# the main monitor: each time the veil ends with its monitor's size and paints its last row.
draw_on_veil 2 2 60 30
for round in 2 3; do
  switch_veil_mode
  # Back in a window of the size in pixels it had.
  if ! wait_for 10 veil_size_is 301x203; then
    client_area "$veil"
    fault "back in a window, the veil is ${WIDTH}x$HEIGHT, not 301x203"
  fi
  veil_full_screen
  edge_painted row
  note "full screen, round $round"
done
# Hidden and shown again, the full-screen veil is taken anew by the window manager.
click_palette $TOGGLE_AT
wait_for 30 gone "$veil" || fail "a click on the toggle did not hide the veil"
click_palette $TOGGLE_AT
wait_for 30 viewable "$veil" || fail "a click on the toggle did not show the veil again"
wait_for 10 veil_size_is 1280x1024 || fault "shown again, the full-screen veil is not 1280 x 1024"
edge_painted row
fail_on_faults
stop_app
exit 0
