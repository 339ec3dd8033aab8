#!/usr/bin/env bash
# The about window is modal: the window manager offers no minimise, maximise or full-screen
# button for it, refuses to minimise it when asked, and keeps it with the window it opened over
# (transient for the palette, above it when the palette is clicked).
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_app
palette=$(wait_window "Vantrel" 30) || fail "no palette"
about=$(wait_window "À propos de Vantrel" 30) || fail "no first-run about window"
screenshot "opened"

actions=$(allowed_actions "$about")
note "about: $actions; motif $(motif_hints "$about")"
grep -q _NET_WM_ACTION_MOVE <<<"$actions" || fail "the about window cannot be moved"
! grep -q -e _NET_WM_ACTION_MINIMIZE -e _NET_WM_ACTION_MAXIMIZE -e _NET_WM_ACTION_FULLSCREEN <<<"$actions" ||
  fail "the about window can be minimised, maximised or made full screen"
# Functions: move (4); decorations: border and title (2 + 8).
[ "$(motif_hints "$about")" = "4 10" ] || fail "the about window asks for the frame $(motif_hints "$about")"
owner=$(xprop -id "$about" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
[ "$(printf '%d' "$owner")" = "$palette" ] || fail "the about window belongs to $owner, not to the palette $palette"

xdotool windowminimize "$about"
handled "$about"
shown "$about" || fail "the about window was minimised"

# A click on the palette, which the modal window blocks: the about window stays above it.
client_area "$palette"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 10)) click 1
handled "$about"
screenshot "palette-clicked"
shown "$about" || fail "a click on the palette put the about window away"
[ "$(stack_index "$about")" -gt "$(stack_index "$palette")" ] || fail "a click on the palette put it above the about window"

xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key Return
wait_for 30 gone "$about" || fail "OK did not close the about window"
stop_app
exit 0
