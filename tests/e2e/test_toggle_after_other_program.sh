#!/usr/bin/env bash
# The veil left behind when another program took the activation: the first click on an empty
# spot of the inactive palette brings it forward, and the toggle then shows it as in front, so
# that one click on the toggle hides it. Three rounds.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly EMPTY_AT='165 75' # right of "Ouvrir Loupe": no control there

start_to_palette
find_veil || fail "no veil on the screen"
note "veil $veil"

start_other_program 40 600

for round in 1 2 3; do
  note "round $round"
  draw_on_veil 40 40 140 110
  wait_for 30 is_active "$veil" || fail "the veil is not active after a click on it"
  to_other_program
  viewable "$veil" || fail "the veil went away when the other program took the activation"

  click_palette $EMPTY_AT
  wait_for 30 is_active "$palette" || fail "the click did not activate the palette"
  viewable "$veil" || fail "the click on the inactive palette hid the veil"
  wait_for 30 above "$veil" "$other" || fail "the click on the inactive palette did not bring the veil forward"
  screenshot "round-$round-forward"

  click_palette $TOGGLE_AT
  wait_for 30 gone "$veil" || fail "round $round: one click on the toggle did not hide the veil brought forward"
  click_palette $TOGGLE_AT
  wait_for 30 viewable "$veil" || fail "round $round: a click on the toggle did not show the veil again"
done
exit 0
