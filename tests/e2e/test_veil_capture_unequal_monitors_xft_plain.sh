#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# Captures of the veil's area on a 1280 x 1024 monitor (the main one) beside a 1920 x 1200 one,
# at the X resources' Xft.dpi 144 on the large monitor and at 100 % on the small one, the veil
# standing on odd pixels: the saved picture holds exactly the screen's pixels under the veil, at
# the veil's size in pixels and at the dpi of its monitor.
# shellcheck source=lib.sh
source "$E2E_LIB"
set_monitors "SMALL 1280x1024+0+0" "BIG 1920x1200+1280+0"
# shellcheck source=veil_capture_lib.sh
source "$(dirname "$E2E_LIB")/veil_capture_lib.sh"

echo 'Xft.dpi: 144' | xrdb -merge
capture_at xft-144-big 1581 1 108
xrdb -remove
capture_at plain-small 301 401 72
exit 0
