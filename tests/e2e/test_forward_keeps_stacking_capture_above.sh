#!/usr/bin/env bash
# Coming back to the program from another application three times keeps the capture window that the
# user put above the veil window above it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=forward_stacking_lib.sh
source "$(dirname "$E2E_LIB")/forward_stacking_lib.sh"
keeps_on_top capture veil
exit 0
