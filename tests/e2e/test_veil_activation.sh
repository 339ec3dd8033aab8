#!/usr/bin/env bash
# The veil and the palette on a real window manager, where the palette hears of its activation
# before the veil hears of its deactivation: after measuring on the veil and copying a read-out
# from the palette, one click on the toggle hides the veil; a click on the toggle shows it again.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
note "veil $veil"

draw_on_veil 40 40 140 110
[ "$(active_window)" = "$veil" ] || fail "the veil is not active after drawing on it"

click_palette $SIZE_AT
[ "$(clipboard)" = "101, 71" ] || fail "the size read-out copied \"$(clipboard)\", not \"101, 71\""
sleep 0.3
viewable "$veil" || fail "the veil went away when the palette was clicked"
screenshot "copied"

click_palette $TOGGLE_AT
wait_for 30 gone "$veil" || fail "one click on the toggle did not hide the veil"

click_palette $TOGGLE_AT
wait_for 30 viewable "$veil" || fail "a click on the toggle did not show the veil again"
stop_app
exit 0
