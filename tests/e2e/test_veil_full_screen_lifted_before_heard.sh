#!/usr/bin/env bash
# The veil switched to full screen (a Shift-click on the palette's veil toggle) is made active by
# the window manager, which lifts it above every window, before the program has heard of that
# activation (the program is held still from that moment, as a loaded machine holds it): a click
# on the toggle meanwhile still reaches the toggle, and hides the veil once the program goes on.
# The palette once rose above the veil only when the program heard of the activation, and the
# click fell on the veil.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly ROUNDS=3

go_on() {
  ! ours "$app_pid" || kill -CONT "$app_pid" 2>/dev/null || true
  stop_ours "$stopper"
  stop_app
}
start_to_palette
trap go_on EXIT
find_veil || fail "no veil on the screen"
note "veil $veil"

# The pointer rests on the toggle.
client_area "$palette"
read -r tx ty <<<"$TOGGLE_AT"
xdotool mousemove $((X + tx)) $((Y + HEIGHT - PALETTE_CONTENT_HEIGHT + ty))
activate "$palette"
viewable "$veil" || fail "the veil is not shown at the start"
! veil_full_screen || fail "the veil is full screen at the start"

for round in $(seq "$ROUNDS"); do
  hold_when_veil_active
  xdotool keydown shift click 1 keyup shift
  held "round $round: the window manager did not make the switched veil active"
  note "round $round: program held as the window manager made the switched veil active"
  xdotool mousedown 1 mouseup 1
  signal_ours CONT "$app_pid"
  wait_for 30 veil_full_screen || fail "round $round: the Shift-click did not make the veil full screen"
  wait_for 30 gone "$veil" || fail "round $round: the click on the toggle did not hide the veil"

  # Back to a window for the next round: shown again, then switched with Shift.
  xdotool click 1
  wait_for 30 viewable "$veil" || fail "round $round: the click did not show the veil again"
  xdotool keydown shift click 1 keyup shift
  wait_for 30 eval '! veil_full_screen' || fail "round $round: the Shift-click did not bring the veil back to a window"
  activate "$palette"
done
exit 0
