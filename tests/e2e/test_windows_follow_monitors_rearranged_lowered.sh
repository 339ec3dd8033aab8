#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The main monitor's resolution lowered from 1920 x 1200 to 1280 x 1024 while its neighbour, at
# 200 %, slides into the place it leaves, all within one grab of the server: the palette, which
# stood on the main monitor's right part, now lies on the neighbour. The toolkit tells nothing of
# it, and the palette once kept its 100 % pixels there, its clicks read at the wrong ratio. It
# takes the neighbour's ratio, its size in points, and folds at a real click on its fold control.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=rearranged_lib.sh
source "$(dirname "$E2E_LIB")/rearranged_lib.sh"
use_monitors "MAIN=1;SIDE=2" "MAIN 1920x1200+0+0" "SIDE 1280x1024+1920+0"

start_palette_and_key_window
title_drag "$palette" 1500 100
wait_for 30 whole_on "$palette" 1920x1200+0+0 || fail "the palette was not dragged onto the main monitor's right part"
wait_for 30 on_monitor "$palette" 420x1200+1500+0 || fail "the palette did not land right of column 1500"
# The key-code window stays on the main monitor's left part, at its ratio.
title_drag "$keywin" 100 500
wait_for 30 whole_on "$keywin" 1280x1024+0+0 || fail "the key-code window was not dragged onto the main monitor's left part"
screenshot before

rearrange MAIN 1280x1024+0+0 SIDE 1280x1024+1280+0
# shellcheck disable=SC2086 # two numbers each
follows_at palette "$palette" $palette_points 2 1280x1024+1280+0
# shellcheck disable=SC2086
follows_at key-code "$keywin" $key_points 1 1280x1024+0+0
screenshot rearranged
fold_palette 2
stop_app
exit 0
