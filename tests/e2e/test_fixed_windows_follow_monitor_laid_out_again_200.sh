#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The palette and the key-code window on a monitor at 200 % whose resolution is lowered and which
# is then taken away, the window manager leaving them where they are: both end at their exact
# size in points in the pixels of the main monitor at 100 %, with their limits at that size, and
# answer there. They once kept the removed monitor's pixels and limits, drawn at 100 % in one
# corner beside the controls drawn before, and could not be resized until dragged: only the
# toolkit's size in points had been compared, which no event had updated.
# At 200 % the window sizes are whole numbers of pixels on either monitor.
# The case is in laid_out_again_lib.sh.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=laid_out_again_lib.sh
source "$(dirname "$E2E_LIB")/laid_out_again_lib.sh"
run_laid_out_again 2
exit 0
