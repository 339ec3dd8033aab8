#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The program at mixed ratios, a 1280 x 1024 monitor (the main one) at 100 % beside a 1920 x 1200
# one at 150 %: a selection on the large monitor, through the real keys and pointer, is saved with
# exactly the screen's pixels at the dpi of its monitor, and the capture window opens whole on its
# monitor.
# The cases are in capture_unequal_lib.sh.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=capture_unequal_lib.sh
source "$(dirname "$E2E_LIB")/capture_unequal_lib.sh"
run_capture_unequal mixed mixed-big
exit 0
