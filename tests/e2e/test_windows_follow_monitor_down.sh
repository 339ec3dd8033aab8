#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The palette, the key-code window and the preferences window opened on the main monitor at 175 %
# and dragged by their title bars onto a 1280 x 800 monitor at 100 %: each keeps its size in
# points there, with its limits at that size, and no empty band. The palette once kept its
# 298 x 219 pixels and the limits that held it so.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x1024+0+0 side=1280x800+1280+0
use_monitors "MAIN=1.75;SIDE=1" "MAIN $main" "SIDE $side"

start_to_palette
open_key_window
open_preferences
move_fixed_window palette "$palette" 170 1.75 1380 100 "$side" 1
wait_for 30 swatch_shown 1 || fail "the palette's swatch is not where its layout puts it at 100 %"
move_fixed_window key-code "$keywin" 260 1.75 1700 100 "$side" 1
move_fixed_window preferences "$prefwin" 400 1.75 1500 350 "$side" 1
screenshot all-at-100
stop_app
exit 0
