#!/usr/bin/env bash
# The full-screen veil minimised by the window manager while the palette, not the veil, is the
# active window: the palette stays, and one click on the toggle brings the veil back, as when the
# veil was minimised while active.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
switch_veil_mode
for round in 1 2; do
  ready_palette
  is_active "$palette" || fail "round $round: the palette is not active"
  xdotool windowminimize "$veil"
  wait_for 30 gone "$veil" || fail "round $round: the window manager did not minimise the veil"
  xprop -id "$veil" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "round $round: the veil is not marked minimised"
  wait_for 30 shown "$palette" || fail "round $round: the palette went away with the veil"
  # Active again, past the time in which a click only brings the program forward.
  ready_palette
  click_palette $TOGGLE_AT
  wait_for 30 viewable "$veil" || fail "round $round: a click on the toggle did not bring the minimised veil back"
  ! xprop -id "$veil" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "round $round: the veil is still marked minimised"
done
stop_app
exit 0
