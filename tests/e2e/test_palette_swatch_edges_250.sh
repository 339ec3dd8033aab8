#!/usr/bin/env bash
# At 2.5 pixels to the point every pixel painted as the colour swatch opens the colour picker,
# the ones along its last column and row too, and the swatch's outline lies on its painted edge.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=swatch_ratio_lib.sh
source "$(dirname "$E2E_LIB")/swatch_ratio_lib.sh"
swatch_edges_open_the_picker 2.5
exit 0
