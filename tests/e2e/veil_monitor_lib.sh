# The full-screen veil on one monitor of several, for the tests that source this after lib.sh:
# the main monitor, at ratio 1, holds the palette; the others stand beside it, at their own ratios.
# shellcheck shell=bash
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"

# Moves the veil, in window mode, to root pixel X Y, then switches it to full screen there, and
# fails unless it then covers exactly the monitor W x H + MX + MY: not a column or a row short,
# nor over.
veil_full_screen_on() {
  local x=$1 y=$2 monitor=$3 X Y WIDTH HEIGHT
  xdotool windowmove --sync "$veil" "$x" "$y" 2>/dev/null || xdotool windowmove "$veil" "$x" "$y"
  moved() { client_area "$veil"; near "$X $Y" "$x $y" || [ "$X" -ge "$x" ]; }
  wait_for 10 moved || note "the veil did not move to $x,$y"
  switch_veil_mode
  client_area "$veil"
  note "full-screen veil: ${WIDTH}x$HEIGHT+$X+$Y, its monitor $monitor"
  [ "${WIDTH}x$HEIGHT+$X+$Y" = "$monitor" ] || fail "the full-screen veil is ${WIDTH}x$HEIGHT+$X+$Y, not its monitor $monitor"
}

# Draws on the veil, which makes it the active window, and fails unless the palette stays above it.
palette_above_active_veil() {
  draw_on_veil 300 300 400 370
  wait_for 10 on_top "$palette" || fail "the palette is not above the active full-screen veil"
}
