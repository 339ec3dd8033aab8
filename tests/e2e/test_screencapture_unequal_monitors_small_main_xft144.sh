#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The screenshot command on unequal monitors, the 1280 x 1024 one main and left of the
# 1920 x 1200 one: selections at the ratio of the X resources' Xft.dpi 144, and 144 rounded
# to 2, hold exactly the screen's pixels at that dpi.
# The cases are in screencapture_unequal_lib.sh.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=screencapture_unequal_lib.sh
source "$(dirname "$E2E_LIB")/screencapture_unequal_lib.sh"
run_unequal_cases small-main xft144
exit 0
