#!/usr/bin/env bash
# e2e-screen: 2560x1600x24
# A crop frame drawn with Alt at 1.75 pixels to the point (QT_SCALE_FACTOR=1.75) lies on the pixels pressed, whichever pixel of a point:
# see crop_pixels_lib.sh.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"
# shellcheck source=crop_pixels_lib.sh
source "$here/crop_pixels_lib.sh"

frame_on_pressed_pixels 'QT_SCALE_FACTOR=1.75' 1.75
exit 0
