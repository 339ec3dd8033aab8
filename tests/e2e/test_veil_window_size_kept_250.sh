#!/usr/bin/env bash
# e2e-screen: 2646x800x24
# The windowed veil on a monitor at 250 %, given 301 x 203 pixels there, is 301 x 203 pixels again
# and at the same place, after each of three switches to full screen and back.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"
use_veil_layout at-250
veil_keeps_its_pixels_across_full_screen 3
exit 0
