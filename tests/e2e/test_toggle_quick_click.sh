#!/usr/bin/env bash
# A quick click on the veil toggle (press and release sent at once, as a touchpad tap gives
# them) right after a full-screen/window switch, when the veil has just taken the activation:
# the click is never lost, and the toggle and the veil agree. Repeated, since the order in which
# the focus change, the press and the release reach the program varies from one try to the next.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly ROUNDS=12

start_to_palette
trap release_app EXIT
find_veil || fail "no veil on the screen"
note "veil $veil"

frame() {
  local X Y WIDTH HEIGHT
  client_area "$veil"
  echo "$X $Y $WIDTH $HEIGHT"
}
changed_from() { [ "$(frame)" != "$1" ]; }
focus_palette() {
  xdotool windowactivate "$palette" 2>/dev/null || true
  wait_for 30 is_active "$palette" || fail "round $round: the window manager did not activate the palette"
}

# The pointer rests on the toggle for the whole test.
client_area "$palette"
read -r tx ty <<<"$TOGGLE_AT"
xdotool mousemove $((X + tx)) $((Y + HEIGHT - PALETTE_CONTENT_HEIGHT + ty))
xdotool windowactivate --sync "$palette" 2>/dev/null || true
wait_for 30 is_active "$palette" || fail "the palette is not active"

for round in $(seq "$ROUNDS"); do
  viewable "$veil" || fail "round $round: no veil to switch"
  before=$(frame)
  xdotool keydown shift click 1
  wait_for 30 changed_from "$before" || fail "round $round: the Shift-click did not switch the veil"
  xdotool keyup shift
  # The palette takes the activation from the veil as the click comes. The program asks for the
  # activation when the press reaches it, so the focus change may come before, between or after
  # the press and the release; a busy machine hands them over in one batch. The program is held
  # still (SIGSTOP) while the window manager moves the activation and the click is made, in each
  # order in turn; every fourth round, the click comes as it comes.
  wait_for 30 is_active "$veil" || fail "round $round: the veil did not take the activation after the switch"
  case $((round % 4)) in
    1) order="focus, press, release"; hold; focus_palette; xdotool mousedown 1 mouseup 1; let_go ;;
    2) order="press, focus, release"; hold; xdotool mousedown 1; focus_palette; xdotool mouseup 1; let_go ;;
    3) order="press, release, focus"; hold; xdotool mousedown 1 mouseup 1; focus_palette; let_go ;;
    0) order="as it comes"; xdotool mousedown 1 mouseup 1 ;;
  esac
  note "round $round: $order"
  wait_for 30 gone "$veil" || fail "round $round ($order): the quick click after the switch did not hide the veil"

  # The toggle is off too: the next click shows the veil again.
  xdotool click 1
  wait_for 30 viewable "$veil" || fail "round $round ($order): the click after the quick one did not show the veil again"
done
exit 0
