#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# Two monitors swapped in the display settings, within one grab of the server: the main one at
# 100 % goes right of the other, at 150 %, which takes its place. The palette, left on the main
# monitor, now lies on the other one, and the key-code window, right on the other one, on the main
# one. The toolkit tells nothing of it, and both once kept their former monitors' pixels, the
# palette's clicks read at the wrong ratio. Each takes the ratio of the monitor it now lies on,
# its size in points, and the palette folds at a real click on its fold control.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=rearranged_lib.sh
source "$(dirname "$E2E_LIB")/rearranged_lib.sh"
use_monitors "MAIN=1;SIDE=1.5" "MAIN 1280x1024+0+0" "SIDE 1920x1200+1280+0"

start_palette_and_key_window
title_drag "$palette" 100 100
wait_for 30 whole_on "$palette" 1280x1024+0+0 || fail "the palette was not dragged onto the main monitor"
read -r key_wide key_high <<<"$key_points"
move_fixed_window key-code "$keywin" "$key_wide" 1 2100 400 1920x1200+1280+0 1.5
screenshot before

rearrange SIDE 1920x1200+0+0 MAIN 1280x1024+1920+0
read -r palette_wide palette_high <<<"$palette_points"
follows_at palette "$palette" "$palette_wide" "$palette_high" 1.5 1920x1200+0+0
follows_at key-code "$keywin" "$key_wide" "$key_high" 1 1280x1024+1920+0
screenshot swapped
fold_palette 1.5
stop_app
exit 0
