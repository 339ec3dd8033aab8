#!/usr/bin/env bash
# e2e-screen: 5880x1300x24
# The key-code window and the preferences window dragged by their title bars from the main
# monitor at 100 % onto monitors at 150 %, 175 % and 250 %: on each they are exactly as large as
# their limits, their size in points in that monitor's pixels. They once landed a pixel or two
# short of their limits there (390 x 160 held at 390 x 161 at 150 %), their size and their limits
# rounded apart.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x800+0+0 at150=1280x1000+1280+0 at175=1400x1000+2560+0 at250=1920x1300+3960+0
use_monitors "MAIN=1;A=1.5;B=1.75;C=2.5" "MAIN $main" "A $at150" "B $at175" "C $at250"

start_to_palette
open_key_window
open_preferences
move_fixed_window key-code "$keywin" 260 1 1300 50 "$at150" 1.5
move_fixed_window preferences "$prefwin" 400 1 1300 330 "$at150" 1.5
move_fixed_window key-code "$keywin" 260 1.5 2580 50 "$at175" 1.75
move_fixed_window preferences "$prefwin" 400 1.5 2580 330 "$at175" 1.75
move_fixed_window key-code "$keywin" 260 1.75 3980 50 "$at250" 2.5
move_fixed_window preferences "$prefwin" 400 1.75 3980 400 "$at250" 2.5
screenshot all-at-250
stop_app
exit 0
