#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# A capture of the veil's area at ratio 2 on a desktop of two 1280 x 1024 monitors side by side:
# on each monitor the saved picture holds exactly the screen's pixels under the veil, at twice
# the veil's size in points and at 144 dpi. The desktop shows a picture whose every pixel
# differs from its neighbours, so a cut one pixel off, or from the wrong place, cannot pass.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_capture_lib.sh
source "$(dirname "$E2E_LIB")/veil_capture_lib.sh"

export QT_SCALE_FACTOR=2
capture_at left 300 400 144
capture_at right 1700 300 144
exit 0
