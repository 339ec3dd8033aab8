#!/usr/bin/env bash
# The first click on the palette while another program is active brings the veil forward and
# reaches no control: a click on "Ouvrir Loupe" neither ticks it (which would ask for a magnifier
# to open, none being installed here) nor leaves the veil hidden.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"
# The palette has just become active again (the about window closed): on a busy machine the
# program may take this click for the one that activated it, which reaches no control.
# When the veil is still shown 5 s later, the toggle is clicked again.
for _ in 1 2 3; do
  click_palette $TOGGLE_AT
  wait_for 5 gone "$veil" && break
done
gone "$veil" || fail "the toggle did not hide the veil"

# Another program takes the activation.
start_other_program 40 600
to_other_program

click_palette $OPEN_LOUPE_AT
wait_for 30 viewable "$veil" || fail "the first click on the inactive palette did not show the veil"
sleep 1
screenshot "after-first-click"
extra=$(app_windows | grep -vx -e "$palette" -e "$veil" || true)
[ -z "$extra" ] || fail "the first click reached \"Ouvrir Loupe\": a window \"$(window_title "$extra")\" opened"

# The next click reaches the control beneath.
click_palette $TOGGLE_AT
wait_for 30 gone "$veil" || fail "the second click on the toggle did not hide the veil"
exit 0
