#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The about window that the first run shows on the main monitor at 200 %, which the user cannot
# resize, dragged by its title bar onto a 1280 x 800 monitor at 100 %: it keeps its size in
# points there, 430 points wide, with its limits at that size, and still closes with Return. It
# once kept its pixels, twice its size in points there.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 side=1280x800+1280+0
use_monitors "MAIN=2;SIDE=1" "MAIN $main" "SIDE $side"

start_app
palette=$(wait_window "Vantrel" 60) || fail "no window titled Vantrel"
about=$(wait_window "À propos de Vantrel" 60) || fail "the first run showed no about window"
wait_for 30 framed "$about" || fail "the about window has no title bar to drag"
move_fixed_window about "$about" 430 2 1330 20 "$side" 1
press_return_in "$about" "the about window moved to the other monitor did not close on Return"
stop_app
exit 0
