#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# A capture of the veil's area on two monitors of different ratios: the main one (left) at 2,
# the right-hand one at 1. The whole-screen capture says the main monitor's 144 dpi; the veil's
# part of it on the right-hand monitor is that monitor's own pixels, at 72 dpi.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_capture_lib.sh
source "$(dirname "$E2E_LIB")/veil_capture_lib.sh"

export QT_SCREEN_SCALE_FACTORS='LEFT=2;RIGHT=1'
capture_at right 1700 300 72
capture_at left 300 400 144
exit 0
