#!/usr/bin/env bash
# A selection capture asked by its shortcut (Ctrl+Shift+A) while one of the program's menus is
# open: the menu closes before the screenshot tool starts, so that the tool's picker gets the
# keyboard and the pointer; Esc then cancels the capture and a dragged rectangle completes it.
# The program never holds the desktop while it waits for the tool.
# shellcheck source=lib.sh
source "$E2E_LIB"

start_to_palette

tool_ended() { [ -z "$tool_pid" ] || ! ours "$tool_pid" || ps -o stat= -p "$tool_pid" | grep -q Z; }

# Opens the File menu of the palette, then asks for a selection capture by its shortcut.
capture_from_open_menu() {
  xdotool windowactivate --sync "$palette" 2>/dev/null || true
  wait_for 30 on_top "$palette" || true
  xdotool mousemove --window "$palette" 12 8 click 1
  local menu
  menu=$(wait_for 30 open_menu) || fail "no menu opened from the palette's menu bar"
  note "menu $menu open; Ctrl+Shift+A"
  xdotool key ctrl+shift+a
  wait_for 60 picker_shown || fail "no picker after Ctrl+Shift+A with a menu open"
  note "picker of the tool $tool_pid shown"
  ! open_menu >/dev/null || fail "the program's menu is still open under the picker"
}

capture_from_open_menu
screenshot "picker-after-menu"
# The picker may not have taken the keyboard yet when it first shows: Esc again until it ends.
for _ in $(seq 40); do
  xdotool key Escape
  wait_for 1 tool_ended && break
done
tool_ended || fail "Esc did not reach the picker: the tool still runs and holds the desktop"
wait_for 60 viewable "$palette" || fail "the palette did not come back after the cancelled capture"
[ -z "$(app_windows | grep -vx "$palette" || true)" ] || fail "a cancelled capture opened a window"
note "Esc cancelled the capture"

capture_from_open_menu
xdotool mousemove 100 120
xdotool mousedown 1
for x in 150 200 250 300; do xdotool mousemove "$x" $((120 + (x - 100) / 2)); done
xdotool mouseup 1
wait_for 60 tool_ended || fail "the dragged selection did not end the tool"
capture=$(other_window "$palette")
[ -n "$capture" ] || fail "no capture window after the dragged selection"
note "capture window: $(window_title "$capture")"
exit 0
