#!/usr/bin/env bash
# e2e-screen: 4000x1440x24
# The capture window dragged by its title bar from 100 % over a monitor at 1.5 and minimised while
# the button is held; the button let go, then the window shown again: it comes back whole on a
# monitor at its size in points there. It once kept the pixels it had at 100 %.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=restore_lib.sh
source "$(dirname "$E2E_LIB")/restore_lib.sh"
minimise_during_move 1.5
stop_app
exit 0
