#!/usr/bin/env bash
# A click on the veil, then at once one on the veil toggle, both reaching the program in one batch
# (it is held still meanwhile, as a loaded machine holds it): the click on the toggle hides the
# veil, and the toggle agrees with it, so that the next click on the toggle shows the veil again.
# The window manager offers the focus to the program's windows: the veil, taking it only once the
# program goes on, hears of its activation after the click on the toggle has hidden it. (The veil
# in a window: a full-screen one, lifted by the window manager on the first click, would take the
# second too while the program is held.)
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly ROUNDS=3

start_to_palette
trap release_app EXIT
find_veil || fail "no veil on the screen"
note "veil $veil"


client_area "$palette"
read -r tx ty <<<"$TOGGLE_AT"
toggle_x=$((X + tx))
toggle_y=$((Y + HEIGHT - PALETTE_CONTENT_HEIGHT + ty))

for round in $(seq "$ROUNDS"); do
  viewable "$veil" || fail "round $round: the veil is not shown"
  activate "$palette"
  # A point of the veil away from the palette.
  client_area "$veil"
  veil_x=$((X + 30)) veil_y=$((Y + HEIGHT - 30))
  hold
  xdotool mousemove "$veil_x" "$veil_y" click 1
  xdotool mousemove "$toggle_x" "$toggle_y" click 1
  let_go
  wait_for 30 gone "$veil" || fail "round $round: the click on the toggle after the one on the veil did not hide the veil"
  xdotool click 1
  wait_for 30 viewable "$veil" || fail "round $round: the next click on the toggle did not show the veil again"
done
exit 0
