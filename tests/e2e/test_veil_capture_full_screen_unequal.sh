#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# A capture of the full-screen veil on a 1280 x 1024 monitor beside a 1920 x 1200 one: the veil
# covers its monitor, not the part of the X screen below it that no monitor shows, and the saved
# picture is its monitor's pixels, exactly, at 72 dpi. The screenshot tool's file of
# this noise-like desktop, which hardly compresses, is read without a complaint from libpng.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
set_monitors "SMALL 1280x1024+0+0" "BIG 1920x1200+1280+0"
# shellcheck source=veil_monitor_lib.sh
source "$here/veil_monitor_lib.sh"
pattern_desktop

start_to_palette
find_veil || fail "no veil on the screen"
switch_veil_mode
client_area "$veil"
note "veil at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] || fail "the veil does not cover exactly its monitor"

capture_veil_area
same_as_screen full-screen "$saved" 0 0 1280 1024 72
! grep -i 'libpng' "$E2E_OUTPUT/vantrel.out" || fail "libpng complained about a PNG file it read"
exit 0
