#!/usr/bin/env bash
# e2e-screen: 2646x800x24
# The full-screen veil on a 1366 x 768 monitor at 250 % (546.4 points wide) paints its last
# column as the others, and a shape drawn to that column has its outline there.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"
use_veil_layout at-250

start_to_palette
find_veil || fail "no veil on the screen"
veil_full_screen
edge_painted column

# Drawn from inside to the last column: the outline's right side lies on it.
draw_on_veil 1000 300 1365 500
client_area "$veil"
right=$((X + WIDTH - 1))
on_edge=$(shape_pixels_on_column "$right" $((Y + 300)) $((Y + 500)))
[ "$on_edge" -ge 190 ] || fault "a shape drawn to the last column shows $on_edge pixels of its outline there, not its side"
note "the shape's right side: $on_edge pixels on the last column"
fail_on_faults
stop_app
exit 0
