#!/usr/bin/env bash
# A veil minimised by the window manager comes back when the toggle shows it, instead of the
# toggle alternating between hidden and minimised.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
# In window mode the veil asks for no minimise button, and openbox then refuses to minimise it;
# the frameless full-screen veil it minimises, as other window managers do in either mode.
switch_veil_mode
sleep 1
xdotool windowminimize "$veil"
wait_for 30 gone "$veil" || fail "the window manager did not minimise the veil"
xprop -id "$veil" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "the veil is not marked minimised"
sleep 0.5

# One click on the toggle shows the veil again, restored.
click_palette $TOGGLE_AT
wait_for 30 viewable "$veil" || fail "a click on the toggle did not bring the minimised veil back"
! xprop -id "$veil" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "the veil is still marked minimised"
screenshot "restored"
click_palette $TOGGLE_AT
wait_for 30 gone "$veil" || fail "the next click did not hide the veil"
click_palette $TOGGLE_AT
wait_for 30 viewable "$veil" || fail "the veil did not come back a second time"
stop_app
exit 0
