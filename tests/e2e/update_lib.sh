# Helpers of the tests of the update check.
# shellcheck shell=bash

other_menu() {
  local shown
  shown=$(open_menu) && [ "$shown" != "$1" ]
}

# Runs the update check from the Help menu, the last of the palette's menu bar, reached by the
# keyboard from the first, and waits for what it shows. Sets dialog to its id; NAME names its
# screenshots.
check_for_updates() {
  local before menu
  xdotool windowactivate --sync "$palette" 2>/dev/null || true
  before=$(app_windows)
  xdotool mousemove --window "$palette" 12 8 click 1
  menu=$(wait_for 30 open_menu) || fail "no menu opened from the palette's menu bar"
  # Left wraps to the Help menu, another menu window; its first item is then chosen (the check
  # comes after a separator). The menu takes the keys in their order.
  xdotool key Left
  wait_for 30 other_menu "$menu" >/dev/null || fail "Left did not open the Help menu"
  screenshot "help-menu-$1"
  xdotool key Down Return
  wait_new_dialog "$before" "the program died in the update check" || fail "the update check showed nothing"
  screenshot "update-check-$1"
}
