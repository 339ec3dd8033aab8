#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The screenshot command on unequal monitors, the 1280 x 1024 one main and left of the
# 1920 x 1200 one: selections at mixed ratios, a ratio for each monitor, hold exactly the
# screen's pixels at the dpi of their monitor.
# The cases are in screencapture_unequal_lib.sh.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=screencapture_unequal_lib.sh
source "$(dirname "$E2E_LIB")/screencapture_unequal_lib.sh"
run_unequal_cases small-main mixed-selections
exit 0
