#!/usr/bin/env bash
# The key-code window stays above the program's other windows: while the palette is the active
# window, the full-screen veil does not cover it. Only the active full-screen veil is lifted above
# everything by the window manager: once the user has clicked it and then the palette, the
# key-code window is in sight again.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

names() { for w in $(stacking); do viewable "$w" && printf '%d:%s ' "$w" "$(window_title "$w")"; done; }

start_to_palette
find_veil || fail "no veil on the screen"
activate "$palette"
xdotool key ctrl+k
keywin=$(wait_window "Nom Code Touche" 30) || fail "the key-code window did not open"
note "veil $veil, key-code window $keywin"
wait_for 30 above "$keywin" "$veil" || fail "the key-code window opened below the veil: $(names)"

switch_veil_mode

for round in 1 2; do
  # A click on the veil, far from the palette and the key-code window: the window manager lifts
  # the active full-screen veil above everything.
  xdotool mousemove 5 790 click 1
  wait_for 30 is_active "$veil" || fail "round $round: a click on the veil did not make it active"
  click_palette 60 100
  wait_for 30 is_active "$palette" || fail "round $round: a click on the palette did not make it active"
  wait_for 30 above "$keywin" "$veil" || fail "round $round: with the palette active, the full-screen veil covers the key-code window: $(names)"
done
exit 0
