#!/usr/bin/env bash
# The full-screen veil, left for another program, is clicked again (a press on the veil itself, as
# the start of a shape): the window manager makes it active and lifts it above every window
# before the program has heard of that activation (the program is held still from that moment,
# as a loaded machine holds it). A click on the palette's toggle meanwhile still reaches the
# toggle, and hides the veil once the program goes on.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly ROUNDS=3

other_pid=''
go_on() {
  ! ours "$app_pid" || kill -CONT "$app_pid" 2>/dev/null || true
  stop_ours "$stopper" "$other_pid"
  stop_app
}
start_to_palette
trap go_on EXIT
find_veil || fail "no veil on the screen"
note "veil $veil"

client_area "$palette"
read -r tx ty <<<"$TOGGLE_AT"
toggle_x=$((X + tx))
toggle_y=$((Y + HEIGHT - PALETTE_CONTENT_HEIGHT + ty))
# Points of the screen well away from the palette: one on the veil, one for the other program.
if [ "$X" -gt 400 ]; then away_x=60; else away_x=$((X + WIDTH + 200)); fi
veil_y=$((Y + HEIGHT + 150))
other_y=$((veil_y + 150))

start_other_program "$away_x" "$other_y"
trap go_on EXIT
note "other program's window $other"

xdotool mousemove "$toggle_x" "$toggle_y"
activate "$palette"
viewable "$veil" || fail "the veil is not shown at the start"
xdotool keydown shift click 1 keyup shift
wait_for 30 veil_full_screen || fail "the Shift-click did not make the veil full screen"
note "veil full screen"

for round in $(seq "$ROUNDS"); do
  viewable "$veil" || fail "round $round: the veil is not shown"
  # The veil lets go of the activation to another program, which the program hears of.
  from="another program"
  to_other_program
  hold_when_veil_active
  xdotool mousemove "$away_x" "$veil_y" click 1
  held "round $round ($from): the window manager did not make the clicked veil active"
  note "round $round ($from): program held as the window manager made the clicked veil active"
  xdotool mousemove "$toggle_x" "$toggle_y" mousedown 1 mouseup 1
  signal_ours CONT "$app_pid"
  wait_for 30 gone "$veil" || fail "round $round ($from): the click on the toggle did not hide the veil"
  # Shown again, the veil is still full screen.
  xdotool click 1
  wait_for 30 viewable "$veil" || fail "round $round ($from): the click did not show the veil again"
  wait_for 30 veil_full_screen || fail "round $round ($from): the veil came back as a window"
done
exit 0
