#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The full-screen veil on a 1280 x 1024 monitor at 175 % covers its 1280 columns, not the 1279 of
# its size in points scaled back (nor the 1278 of a window manager's 2-pixel step), stays below
# the palette while active, and a capture of it is exactly its monitor's pixels, at 126 dpi.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"
use_veil_layout at-175
pattern_desktop

start_to_palette
find_veil || fail "no veil on the screen"
veil_full_screen
palette_above_active_veil

capture_veil_area
same_as_screen full-screen "$saved" 1280 0 1280 1024 126
stop_app
exit 0
