#!/usr/bin/env bash
# The window manager draws only what each window asks for: the palette, the preferences window
# and the key-code window a close box and no minimise or maximise button; the veil in window
# mode a blank title and no minimise or maximise button, yet it can be moved and resized.
# (Openbox reads no button from the Motif hints: it keeps the veil's close box, which puts the
# veil away as the palette's toggle does.)
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

# A window with a close box only: movable, closable, never minimised or maximised.
close_box_only() {
  local name=$1 id=$2 actions
  actions=$(allowed_actions "$id")
  note "$name: $actions; motif $(motif_hints "$id")"
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "$name has no close box"
  grep -q _NET_WM_ACTION_MOVE <<<"$actions" || fail "$name cannot be moved"
  ! grep -q -e _NET_WM_ACTION_MINIMIZE -e _NET_WM_ACTION_MAXIMIZE <<<"$actions" || fail "$name can be minimised or maximised"
  # Functions: move (4) and close (32); decorations: border, title and menu (2 + 8 + 16).
  [ "$(motif_hints "$id")" = "36 26" ] || fail "$name asks for the frame $(motif_hints "$id")"
}

start_to_palette
find_veil || fail "no veil on the screen"
close_box_only "the palette" "$palette"

actions=$(allowed_actions "$veil")
note "veil: $actions; motif $(motif_hints "$veil")"
grep -q _NET_WM_ACTION_MOVE <<<"$actions" || fail "the veil cannot be moved"
grep -q _NET_WM_ACTION_RESIZE <<<"$actions" || fail "the veil cannot be resized"
! grep -q -e _NET_WM_ACTION_MINIMIZE -e _NET_WM_ACTION_MAXIMIZE <<<"$actions" || fail "the veil can be minimised or maximised"
# Functions: resize (2) and move (4), no close; decorations: border, resize handles and title.
[ "$(motif_hints "$veil")" = "6 14" ] || fail "the veil asks for the frame $(motif_hints "$veil")"
title=$(xprop -id "$veil" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')
[ -z "${title// /}" ] || fail "the veil's title is \"$title\", not blank"

activate "$palette"
xdotool key ctrl+k
keys=$(wait_window "Nom Code Touche" 30) || fail "no key-code window after Ctrl+K"
close_box_only "the key-code window" "$keys"

# File > Preferences…, the third item of the palette's first menu.
client_area "$palette"
xdotool mousemove $((X + 15)) $((Y + 6)) click 1
sleep 0.5
xdotool key Down Down Down Return
prefs=$(wait_window "Préférences…" 30) || fail "no preferences window from the File menu"
close_box_only "the preferences window" "$prefs"
screenshot "frames"
stop_app
exit 0
