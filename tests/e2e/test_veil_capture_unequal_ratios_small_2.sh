#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# Captures of the veil's area on a 1280 x 1024 monitor at 200 % beside a 1920 x 1200 one (the
# main one), all at 200 % or the large one at 100 %, the veil standing on odd pixels: the saved
# picture holds exactly the screen's pixels under the veil, at the veil's size in pixels and at
# the dpi of its monitor.
# shellcheck source=lib.sh
source "$E2E_LIB"
set_monitors "BIG 1920x1200+0+0" "SMALL 1280x1024+1920+0"
# shellcheck source=veil_capture_lib.sh
source "$(dirname "$E2E_LIB")/veil_capture_lib.sh"

QT_SCALE_FACTOR=2 capture_at factor-2-small 2221 301 144
QT_SCREEN_SCALE_FACTORS='BIG=1;SMALL=2' capture_at mixed-small-2 2221 301 144
exit 0
