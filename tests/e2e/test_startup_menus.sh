#!/usr/bin/env bash
# First start with an empty home: the palette appears on top, its menus open, and the program
# stops when asked.
# shellcheck source=lib.sh
source "$E2E_LIB"

[ -z "$(ls -A "$HOME")" ] || fail "HOME is not empty"
start_to_palette

wait_for 30 on_top "$palette" || fail "the palette is not above the other windows"

# Open the File menu by a click on the palette's menu bar, at the left of its first title.
xdotool windowactivate --sync "$palette" 2>/dev/null || true
xdotool mousemove --window "$palette" 12 8 click 1
menu=$(wait_for 30 open_menu) || fail "no menu opened from the palette's menu bar"
note "menu popup $menu ($(xwininfo -id "$menu" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' '))"
screenshot "menu-open"
xdotool key Escape
wait_for 30 gone "$menu" || fail "the menu did not close"

stop_app
app_running && fail "the program did not stop"
note "stopped"
exit 0
