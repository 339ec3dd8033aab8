#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The about window of the first run, which the toolkit places by its frame's corner (north-west
# gravity) where the other windows are placed by their inside, dragged into the second monitor's
# bottom-right corner, which is then unplugged: it lies whole in the main monitor's corner, its
# Ok button on the screen. It once came down and right by its own title bar and border, past the
# screen's edges.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=unplug_lib.sh
source "$(dirname "$E2E_LIB")/unplug_lib.sh"
main=1280x800+0+0 side=1920x1200+1280+0
use_monitors "MAIN=1;SIDE=1" "MAIN $main" "SIDE $side"

start_app
wait_window "Vantrel" 60 >/dev/null || fail "no window titled Vantrel"
about=$(wait_window "À propos de Vantrel" 60) || fail "the first run showed no about window"
wait_for 30 framed "$about" || fail "the about window has no title bar to drag"
read -r _ _ fw fh <<<"$(window_frame "$about")"
title_drag "$about" $((3200 - fw - 10)) $((1200 - fh - 10))
wait_for 30 whole_on "$about" "$side" || fail "the about window is not whole on the second monitor after the drag: $(frame_text "$about")"
unplug SIDE 1280x800 >/dev/null
wait_for 30 whole_on "$about" "$main" ||
  fail "after the unplug the about window's frame is $(frame_text "$about"), not whole on the 1280x800 monitor"
press_return_in "$about" "the about window put back on the main monitor did not close on Return"
stop_app
exit 0
