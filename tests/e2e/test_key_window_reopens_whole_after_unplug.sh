#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The key-code window dragged by its title bar onto a second monitor and closed there with Ctrl+K;
# the monitor is then unplugged (taken away, the root window shrunk to the main monitor). Opened
# again with Ctrl+K it lies whole on the main monitor and shows a key struck into it. It once came
# back at the place it was closed at, with most of its columns off the screen: only the start-up
# looked at the place kept.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=key_window_lib.sh
source "$(dirname "$E2E_LIB")/key_window_lib.sh"
# shellcheck source=unplug_lib.sh
source "$(dirname "$E2E_LIB")/unplug_lib.sh"
main=1280x800+0+0 side=1920x1200+1280+0
use_monitors "MAIN=1;SIDE=1" "MAIN $main" "SIDE $side"

start_to_palette
open_key_window
client_area "$keywin"
key_height=$HEIGHT
# Its frame's corner a few columns right of the main monitor's edge: whole on the second one.
title_drag "$keywin" 1300 300
wait_for 30 whole_on "$keywin" "$side" || fail "the drag did not bring the key-code window onto the second monitor: $(frame_text "$keywin")"
note "closed at $(frame_text "$keywin")"
activate "$palette"
xdotool key ctrl+k
wait_for 30 gone "$keywin" || fail "Ctrl+K did not close the key-code window"

unplug SIDE 1280x800

open_key_window
screenshot reopened
wait_for 30 whole_on "$keywin" "$main" ||
  fail "opened again after the unplug, the key-code window's frame is $(frame_text "$keywin"), $(columns_on "$keywin" "$main") on the screen"
wait_for 30 follows "$keywin" 260 "$key_height" 0 ||
  fail "opened again, the key-code window is $(client_area "$keywin"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$keywin"), not 260x$key_height"
activate "$keywin"
shot before-key
strike a before-key after-key || fail "the key-code window opened again did not show the key struck (see before-key.png)"
stop_app
exit 0
