#!/usr/bin/env bash
# The key-code window through the real X key and mouse path: the Menu key and a right click open
# no menu (a menu would take the keyboard: the next key would not reach the window), and a key
# that types an emoji (a character beyond 16 bits) is shown like any other key, with no error box.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

setxkbmap us || fail "setxkbmap us failed"
# The Q key types 😀 (U+1F600) instead of q.
xmodmap -e "keycode 24 = U1F600"
xmodmap -pke >"$E2E_OUTPUT/keymap.txt"
grep -Eq '^keycode +24 = U0*1F600' "$E2E_OUTPUT/keymap.txt" || fail "the keyboard map does not type U+1F600 on the Q key"

start_to_palette
find_veil || fail "no veil on the screen"
xdotool windowactivate --sync "$palette" 2>/dev/null || true
xdotool key ctrl+k
keywin=$(wait_window "Nom Code Touche" 30) || fail "the key-code window did not open"
xdotool windowactivate --sync "$keywin" 2>/dev/null || true
wait_for 30 is_active "$keywin" || fail "the key-code window is not active"

# shellcheck source=key_window_lib.sh
source "$(dirname "$E2E_LIB")/key_window_lib.sh"
no_menu() { ! open_menu >/dev/null || fail "$1 opened a menu"; }
no_other_window() {
  local extra
  extra=$(app_windows | grep -vx -e "$palette" -e "$veil" -e "$keywin" || true)
  [ -z "$extra" ] || fail "$1 opened the window \"$(window_title "$extra")\""
}

shot "opened"
strike x opened x || fail "x was not shown"
strike a x a || fail "a was not shown after x"

strike Menu a menu-key || fail "the Menu key was not shown as a key"
no_menu "the Menu key"
strike_to x x after-menu-key || fail "after the Menu key, x did not reach the window"
no_menu "the Menu key"

# The text area lies 143 to 187 across and 48 to 82 down in the area below the menu bar, which
# ends at the window's foot.
client_area "$keywin"
xdotool mousemove $((X + 165)) $((Y + HEIGHT - 88 + 65))
xdotool click 3
strike a x after-right-click || fail "after a right click, a did not reach the window"
no_menu "a right click"
screenshot "after-right-click"

strike U1F600 after-right-click emoji || fail "the emoji key was not shown"
no_other_window "the emoji key"
strike_to x x after-emoji || fail "after the emoji key, x did not reach the window"
no_other_window "the emoji key"
same a emoji && fail "the emoji is shown as the a key"
screenshot "after-emoji"
stop_app
exit 0
