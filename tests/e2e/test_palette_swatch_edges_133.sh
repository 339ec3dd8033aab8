#!/usr/bin/env bash
# At 4/3 pixels to the point (QT_SCALE_FACTOR 1.333, as a user sets it) every pixel painted as the
# colour swatch opens the colour picker, the ones along its first column and row too: a press is
# read on the pixel it was on, not on the one up and left of it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=swatch_ratio_lib.sh
source "$(dirname "$E2E_LIB")/swatch_ratio_lib.sh"
swatch_edges_open_the_picker 1.333
exit 0
