#!/usr/bin/env bash
# e2e-screen: 1280x1024x24
# A fast drag on the full-screen veil, as a hand makes it (a motion every 8 ms, growing,
# shrinking and crossing the anchor), leaves no trail: while the button is still held the
# screen shows the last shape's outline and nothing of the shapes before it, and the size
# read-out gives the last shape's size.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
switch_veil_mode
client_area "$veil"
[ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" -ge 1200 ] && [ "$HEIGHT" -ge 900 ] || fail "the veil is not full screen"

# Everything happens between x 430 and 1180 and below y 230; the palette must not lie there.
client_area "$palette"
note "palette at $X,$Y size ${WIDTH}x$HEIGHT"
[ $((X + WIDTH)) -le 430 ] || [ "$X" -ge 1180 ] || [ $((Y + HEIGHT)) -le 230 ] || fail "the palette lies where the drag goes"

ax=600 ay=350
path=()
at_x=$ax at_y=$ay
# Straight stretches of 5-pixel motions through these points.
for to in 1150,950 800,600 450,250 1000,800 900,700; do
  tx=${to%,*} ty=${to#*,}
  steps=$(((tx > at_x ? tx - at_x : at_x - tx) / 5))
  [ "$steps" -ge 1 ] || steps=1
  for ((i = 1; i <= steps; i++)); do
    path+=(mousemove $((at_x + (tx - at_x) * i / steps)) $((at_y + (ty - at_y) * i / steps)) sleep 0.008)
  done
  at_x=$tx at_y=$ty
done
xdotool mousemove $ax $ay
sleep 0.3
xdotool mousedown 1
sleep 0.2
xdotool "${path[@]}"
sleep 0.2
screenshot "held"
xdotool mouseup 1
sleep 0.3
shot="$E2E_OUTPUT/held.png"

# The last shape: the box from 600,350 to 900,700.
for side in "750 350 top" "900 525 right" "750 700 bottom" "600 525 left"; do
  read -r x y name <<<"$side"
  purple "$shot" "$x" "$y" || fail "the $name side of the last shape is missing ($(pixel "$shot" "$x" "$y"))"
done
# Where only earlier shapes went: right of it, below it, and up and left of the anchor.
for area in "910 240 260 720 right" "440 710 730 250 below" "440 240 150 100 up-left"; do
  read -r x y w h name <<<"$area"
  n=$(purple_pixels "$shot" "$x" "$y" "$w" "$h")
  [ "$n" -eq 0 ] || fail "$n pixels of earlier shapes are left $name of the last shape"
done

click_palette $SIZE_AT
[ "$(clipboard)" = "301, 351" ] || fail "the size read-out copied \"$(clipboard)\", not \"301, 351\""
stop_app
exit 0
