#!/usr/bin/env bash
# A click anywhere on the colour swatch opens the colour picker, as a click on the colour button
# does: also on its upper rows, which lie over the transparency slider's lower edge, and on its
# last row, which lies over the "Ouvrir Loupe" check box (test_palette_swatch_neighbours: the
# slider and the check box keep their own clicks around it).
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

# Points of the swatch (palette content x y): it spans columns 102 to 121 and rows 53 to 65.
swatch_points=(
  '103 53'  # top row, over the slider
  '111 56'  # over the slider
  '120 59'  # the slider's last row
  '111 62'  # over the button alone
  '103 65'  # bottom row, over the check box
)

start_to_palette
find_veil || fail "no veil on the screen"

for point in "${swatch_points[@]}"; do
  ready_palette
  before=$(app_windows)
  click_palette $point
  wait_new_dialog "$before" || fail "a click on the swatch at $point opened no colour picker"
  note "swatch $point: dialog $dialog ($(window_title "$dialog"))"
  activate "$dialog"
  xdotool key Escape
  wait_for 10 gone "$dialog" || fail "the colour picker opened at $point did not close on Escape"
done

stop_app
exit 0
