#!/usr/bin/env bash
# A drag on the veil draws the shape's outline in the shape colour; Escape erases it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette

# First start: the veil's toggle is on, so the veil is the program's other window; its title is
# blank (or the program's name, where a window manager puts that in).
veil=''
for _ in $(seq 150); do
  for w in $(app_windows); do
    [ "$w" = "$palette" ] && continue
    title=$(window_title "$w")
    [ -z "${title// /}" ] || [ "$title" = "Vantrel" ] && { veil=$w; break; }
  done
  [ -n "$veil" ] && break
  sleep 0.2
done
[ -n "$veil" ] || fail "no veil on the screen"
eval "$(xdotool getwindowgeometry --shell "$veil")"
note "veil $veil at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -ge 200 ] && [ "$HEIGHT" -ge 150 ] || fail "the veil is too small to draw on"

# The anchor and the point, in screen pixels, well inside the veil and away from the palette.
ax=$((X + 40)) ay=$((Y + 40)) px=$((X + 140)) py=$((Y + 110))
xdotool mousemove "$ax" "$ay"
sleep 0.3
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4; do
  xdotool mousemove $((ax + (px - ax) * step / 4)) $((ay + (py - ay) * step / 4))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.8

screenshot "drawn"
# The outline's far side: the top edge between the corners and the right edge.
purple "$E2E_OUTPUT/drawn.png" $(((ax + px) / 2)) "$ay" || fail "no outline on the top edge ($(pixel "$E2E_OUTPUT/drawn.png" $(((ax + px) / 2)) "$ay"))"
purple "$E2E_OUTPUT/drawn.png" "$px" $(((ay + py) / 2)) || fail "no outline on the right edge"
! purple "$E2E_OUTPUT/drawn.png" $((px + 3)) $(((ay + py) / 2)) || fail "the outline spills beyond the point"

xdotool key Escape
sleep 0.8
screenshot "erased"
! purple "$E2E_OUTPUT/erased.png" $(((ax + px) / 2)) "$ay" || fail "Escape left the outline"

stop_app
exit 0
