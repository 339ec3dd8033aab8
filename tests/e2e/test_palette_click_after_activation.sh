#!/usr/bin/env bash
# Only the click that brings the program forward is taken as such, however late the program reads
# it: the program is held still (SIGSTOP) while the window manager makes the palette active and
# a click is made, so that the activation and the click reach it in one batch.
# - The palette activated by the window manager (as a keyboard switch does), then a click on the
#   fold control, then on the veil toggle: each click acts. They were once swallowed, as if they
#   had brought the program forward, whenever they were read within 300 ms of the activation.
# - A click on the fold control of the inactive palette (another program active) only brings the
#   program forward: the palette stays unfolded, and the next click folds it. Held still and not.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly FOLD_AT='11 23'  # DisclosTriang, the fold control
readonly FOLDED_BY=78     # the lower rows that folding takes away, in points

start_to_palette
find_veil || fail "no veil on the screen"
note "veil $veil"
start_other_program 40 600
held=0
release_app() { [ "$held" = 1 ] && ours "$app_pid" && kill -CONT "$app_pid" 2>/dev/null; stop_ours "$other_pid"; stop_app; }
trap release_app EXIT
hold() { signal_ours STOP "$app_pid"; held=1; }
let_go() { signal_ours CONT "$app_pid"; held=0; }
activate_palette() {
  xdotool windowactivate "$palette" 2>/dev/null || true
  wait_for 30 is_active "$palette" || fail "$1: the window manager did not activate the palette"
}

client_area "$palette"
readonly OPEN_HEIGHT=$HEIGHT
readonly BAR_HEIGHT=$((HEIGHT - PALETTE_CONTENT_HEIGHT)) # the menu bar above the content
# Clicks a point of the palette's content, folded or not.
click_content() {
  local X Y WIDTH HEIGHT
  client_area "$palette"
  xdotool mousemove $((X + $1)) $((Y + BAR_HEIGHT + $2)) click 1
}
palette_height() { client_area "$palette"; echo "$HEIGHT"; }
height_is() { [ "$(palette_height)" = "$1" ]; }
folded() { height_is $((OPEN_HEIGHT - FOLDED_BY)); }
unfolded() { height_is "$OPEN_HEIGHT"; }
# Unfolds the palette again, with the program running and active.
unfold() {
  activate_palette "$1"
  click_content $FOLD_AT
  wait_for 30 unfolded || fail "$1: the palette did not unfold again, $(palette_height) pixels high"
}

# Activated by the window manager, then a click on the fold control.
to_other_program
hold
activate_palette "activation then fold click"
click_content $FOLD_AT
let_go
wait_for 30 folded ||
  fail "the click on the fold control right after the palette's activation did not fold it: $(palette_height) pixels high, not $((OPEN_HEIGHT - FOLDED_BY))"
unfold "activation then fold click"

# Activated by the window manager, then a click on the veil toggle. The veil left behind came
# forward with the activation and the toggle is on: the click hides the veil.
to_other_program
viewable "$veil" || fail "the veil went away when the other program took the activation"
hold
activate_palette "activation then toggle click"
click_content $TOGGLE_AT
let_go
wait_for 30 gone "$veil" || fail "the click on the veil toggle right after the palette's activation did not hide the veil"
click_content $TOGGLE_AT
wait_for 30 viewable "$veil" || fail "the next click on the toggle did not show the veil again"

# A click on the fold control of the inactive palette only activates it; the next one folds it.
for mode in "held still" "running"; do
  to_other_program
  # The program asks for the activation when it reads the press: held still, it asks only once
  # it runs again.
  [ "$mode" = "held still" ] && hold
  click_content $FOLD_AT
  [ "$mode" = "held still" ] && let_go
  wait_for 30 is_active "$palette" || fail "$mode: the click on the inactive palette did not activate it"
  click_content $FOLD_AT
  wait_for 30 folded ||
    fail "$mode: the palette is $(palette_height) pixels high after a click on its inactive fold control and one more, not folded once"
  unfold "$mode"
done
exit 0
