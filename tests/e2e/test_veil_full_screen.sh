#!/usr/bin/env bash
# The full-screen veil stays below the palette, also while the veil is the active window (a
# window manager lifts a screen-sized undecorated active window above everything): a palette
# read-out is still copied by a click.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"

# Shift-click on the toggle while the veil is shown: full screen.
switch_veil_mode
client_area "$veil"
note "veil at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = 1280 ] && [ "$HEIGHT" -ge 800 ] || fail "the veil is not full screen"

# Measure on the veil, which makes it the active window.
draw_on_veil 300 300 400 370
[ "$(active_window)" = "$veil" ] || fail "the veil is not active after drawing on it"
on_top "$palette" || fail "the palette is not above the active full-screen veil"
screenshot "full-screen"

click_palette $SIZE_AT
[ "$(clipboard)" = "101, 71" ] || fail "the size read-out copied \"$(clipboard)\", not \"101, 71\""
stop_app
exit 0
