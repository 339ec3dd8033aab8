#!/usr/bin/env bash
# Coming back to the program from another application three times keeps the veil window that the
# user put above the capture window above it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=forward_stacking_lib.sh
source "$(dirname "$E2E_LIB")/forward_stacking_lib.sh"
keeps_on_top veil capture
exit 0
