#!/usr/bin/env bash
# e2e-screen: 1280x1824x24
# The full-screen veil on a monitor with another monitor below it ends at its monitor's last row:
# the top row of the monitor below is not the veil's, and a click there reaches the window that
# lies there, while the palette still stays above the active veil.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"
use_veil_layout monitor-below

start_to_palette
find_veil || fail "no veil on the screen"
# Another program's window stands at the top of the monitor below.
start_other_program 200 1024
veil_full_screen
# The veil, active and raised by the drawing, lies above the other window.
palette_above_active_veil

xdotool mousemove 300 1024
sleep 0.2
xdotool click 1
wait_for 10 is_active "$other" ||
  fail "a click on the top row of the monitor below did not reach the window there (active: $(active_window))"
stop_app
exit 0
