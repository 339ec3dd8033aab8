#!/usr/bin/env bash
# Keys held during a drag on the veil are read at each motion from the real keyboard: with
# Shift held the box keeps equal sides, and with Space held the drawn box is carried along
# without changing its size.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
client_area "$veil"
note "veil $veil at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -ge 200 ] && [ "$HEIGHT" -ge 150 ] || fail "the veil is too small to draw on"
vx=$X vy=$Y

# Moves the held mouse in four steps to a point of the veil.
drag_to() {
  local from_x=$1 from_y=$2 to_x=$3 to_y=$4 step
  for step in 1 2 3 4; do
    xdotool mousemove $((vx + from_x + (to_x - from_x) * step / 4)) $((vy + from_y + (to_y - from_y) * step / 4))
    sleep 0.1
  done
}

# Shift held from the start: 100 across and 60 down gives a square of the smaller side.
xdotool mousemove $((vx + 40)) $((vy + 40))
sleep 0.3
xdotool keydown shift
sleep 0.2
xdotool mousedown 1
drag_to 40 40 140 100
xdotool mouseup 1
sleep 0.2
xdotool keyup shift
wait_for 30 is_active "$veil" || note "the veil is not active after the drag"
click_palette $SIZE_AT
[ "$(clipboard)" = "61, 61" ] || fail "with Shift held the size read-out copied \"$(clipboard)\", not \"61, 61\""

# A free box, then Space pressed within the drag: the box is carried, its size stays.
xdotool mousemove $((vx + 40)) $((vy + 40))
sleep 0.3
xdotool mousedown 1
drag_to 40 40 120 90
xdotool keydown space
sleep 0.2
drag_to 120 90 150 110
xdotool keyup space
sleep 0.2
xdotool mouseup 1
sleep 0.5
screenshot "carried"
shot="$E2E_OUTPUT/carried.png"
# Carried by 30 across and 20 down: the box now spans 70,60 to 150,110.
purple "$shot" $((vx + 110)) $((vy + 60)) || fail "the carried box's top side is missing"
purple "$shot" $((vx + 150)) $((vy + 85)) || fail "the carried box's right side is missing"
! purple "$shot" $((vx + 40)) $((vy + 65)) || fail "the box's former left side is still drawn"
# The clipboard still holds the first copy: wait for the program's new one.
click_palette $SIZE_AT
copied_again() { [ "$(clipboard)" != "61, 61" ]; }
wait_for 30 copied_again || fail "the size read-out was not copied again"
[ "$(clipboard)" = "81, 51" ] || fail "after the carry the size read-out copied \"$(clipboard)\", not \"81, 51\""

stop_app
exit 0
