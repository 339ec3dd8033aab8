#!/usr/bin/env bash
# e2e-screen: 4480x1200x24
# The full-screen veil on a 1280 x 1024 monitor at 175 % covers its 1280 columns, not the 1279 of
# its size in points scaled back (nor the 1278 of a window manager's 2-pixel step), stays below
# the palette while active, and a capture of it is exactly its monitor's pixels, at 126 dpi.
# shellcheck source=lib.sh
source "$E2E_LIB"
set_monitors "MAIN 1280x800+0+0" "SEVEN 1280x1024+1280+0" "NINE 1920x1200+2560+0"
export QT_SCREEN_SCALE_FACTORS='MAIN=1;SEVEN=1.75;NINE=2.25'
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"
pattern_desktop

start_to_palette
find_veil || fail "no veil on the screen"
veil_full_screen_on 1400 200 1280x1024+1280+0
palette_above_active_veil

activate "$palette"
xdotool key ctrl+shift+v
capture=$(other_window "$palette" "$veil")
[ -n "$capture" ] || fail "no capture window after Ctrl+Shift+V"
! window_type "$capture" | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
  fail "a message came up instead of the capture: $(window_title "$capture")"
save_capture
same_as_screen full-screen "$saved" 1280 0 1280 1024 126
stop_app
exit 0
