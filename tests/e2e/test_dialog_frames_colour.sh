#!/usr/bin/env bash
# The colour picker and the colour-code message of the palette's colour button, opened through
# the real mouse, are modal windows as dialog_frames_lib.sh checks them.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=dialog_frames_lib.sh
source "$(dirname "$E2E_LIB")/dialog_frames_lib.sh"

start_to_palette
find_veil || fail "no veil"

# The colour picker: a click on the palette's colour button.
activate "$palette"
click_palette $COLOUR_AT
picker=$(new_window "$palette" "$veil") || fail "the colour button opened no colour picker"
check_modal colour-picker "$picker" "$palette"

# The colour-code message: the same button with Option (Alt) down.
activate "$palette"
xdotool keydown alt
click_palette $COLOUR_AT
xdotool keyup alt
message=$(new_window "$palette" "$veil") || fail "Alt and the colour button showed no message"
check_modal colour-message "$message" "$palette"
app_running || fail "the program ended"
stop_app
exit 0
