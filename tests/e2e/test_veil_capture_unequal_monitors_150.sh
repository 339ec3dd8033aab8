#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# Captures of the veil's area on a 1280 x 1024 monitor (the main one) beside a 1920 x 1200 one,
# at 150 % (where a point is not a whole pixel), the veil standing on odd pixels of each monitor:
# the saved picture holds exactly the screen's pixels under the veil, at the veil's size in
# pixels and at the dpi of its monitor.
# shellcheck source=lib.sh
source "$E2E_LIB"
set_monitors "SMALL 1280x1024+0+0" "BIG 1920x1200+1280+0"
# shellcheck source=veil_capture_lib.sh
source "$(dirname "$E2E_LIB")/veil_capture_lib.sh"

QT_SCALE_FACTOR=1.5 capture_at factor-1.5-small 301 401 108
QT_SCALE_FACTOR=1.5 capture_at factor-1.5-big 2283 707 108
exit 0
