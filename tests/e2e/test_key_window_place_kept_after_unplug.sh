#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The key-code window dragged by its title bar onto a second monitor and closed there with Ctrl+K;
# the monitor is then unplugged (taken away, the root window shrunk to the main monitor) and the
# program quits. The place the settings keep for the key-code window is one where it lies whole
# on the monitor left, room for its decorations included. It was
# once kept where it had been closed, on no monitor at all.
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
prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"

start_to_palette
open_key_window
client_area "$keywin"
key_width=$WIDTH key_height=$HEIGHT
title_drag "$keywin" 2000 300
wait_for 30 whole_on "$keywin" "$side" || fail "the drag did not bring the key-code window onto the second monitor: $(frame_text "$keywin")"
note "closed at $(frame_text "$keywin")"
activate "$palette"
xdotool key ctrl+k
wait_for 30 gone "$keywin" || fail "Ctrl+K did not close the key-code window"

unplug SIDE 1280x800
quit_from_palette
line=$(grep -a '^Fenetre WinKey :@: ' "$prefs") || fail "the settings keep no place for the key-code window"
note "kept: $line"
IFS=, read -r left top <<<"${line#Fenetre WinKey :@: }"
# The window's inside at that place, with room for a title bar above it: whole on 1280x800.
[ "$left" -ge 0 ] && [ "$top" -gt 0 ] && [ $((left + key_width)) -le 1280 ] && [ $((top + key_height)) -le 800 ] ||
  fail "the place kept for the key-code window ($left,$top, ${key_width}x$key_height) is not whole on the 1280x800 monitor left"
exit 0
