#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The key-code window and the preferences window, which the user cannot resize, dragged by their
# title bars from the main monitor at 100 % onto a 1920 x 1200 monitor at 200 %: each keeps its
# size in points there, twice its pixels, with its limits at that size. The key-code window
# closed there and opened again where it was is as large. Each once kept its pixels.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x800+0+0 big=1920x1200+1280+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

start_to_palette
open_key_window
move_fixed_window key-code "$keywin" 260 1 1900 100 "$big" 2
key_height=$HEIGHT_AFTER
# Closed and opened again at the place it was closed at: put on that monitor by the program.
activate "$palette"
xdotool key ctrl+k
wait_for 30 gone "$keywin" || fail "Ctrl+K did not close the key-code window"
open_key_window
wait_for 30 on_monitor "$keywin" "$big" || fail "the key-code window did not open again where it was closed"
wait_for 30 follows "$keywin" 520 "$key_height" 0 ||
  fail "opened again at 200 %, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 520x$key_height"

open_preferences
move_fixed_window preferences "$prefwin" 400 1 2200 400 "$big" 2
screenshot all-at-200
stop_app
exit 0
