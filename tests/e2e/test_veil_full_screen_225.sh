#!/usr/bin/env bash
# e2e-screen: 4480x1200x24
# The full-screen veil on a 1920 x 1200 monitor at 225 % covers its 1920 columns, not the 1919 of
# its size in points scaled back, and stays below the palette while active.
# shellcheck source=lib.sh
source "$E2E_LIB"
set_monitors "MAIN 1280x800+0+0" "SEVEN 1280x1024+1280+0" "NINE 1920x1200+2560+0"
export QT_SCREEN_SCALE_FACTORS='MAIN=1;SEVEN=1.75;NINE=2.25'
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
veil_full_screen_on 2700 200 1920x1200+2560+0
palette_above_active_veil
stop_app
exit 0
