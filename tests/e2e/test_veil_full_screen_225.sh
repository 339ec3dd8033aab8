#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The full-screen veil on a 1920 x 1200 monitor at 225 % covers its 1920 columns, not the 1919 of
# its size in points scaled back, and stays below the palette while active.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"
use_veil_layout at-225

start_to_palette
find_veil || fail "no veil on the screen"
veil_full_screen
palette_above_active_veil
stop_app
exit 0
