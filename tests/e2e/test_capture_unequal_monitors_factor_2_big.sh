#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The program at 200 % on a 1280 x 1024 monitor (the main one) beside a 1920 x 1200 one: a
# selection on the large monitor, through the real keys and pointer, is saved with exactly the
# screen's pixels at the dpi of its monitor, and the capture window, whose design size is larger
# than the small monitor, opens whole on its monitor.
# The cases are in capture_unequal_lib.sh.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=capture_unequal_lib.sh
source "$(dirname "$E2E_LIB")/capture_unequal_lib.sh"
run_capture_unequal factor-2 factor-2-big
exit 0
