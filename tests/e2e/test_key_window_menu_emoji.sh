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

# The right part of the window: the text area with the character and the code.
shot() { /usr/bin/import -window "$keywin" -crop 120x200+135+0 +repage "$E2E_OUTPUT/$1.png"; }
same() { [ "$(compare -metric AE "$E2E_OUTPUT/$1.png" "$E2E_OUTPUT/$2.png" null: 2>&1)" = 0 ]; }
# Strikes a key, then waits for the window to show something other than what it showed (as
# the shot FROM) and to stay so; keeps it as the shot NAME.
strike() {
  local key=$1 from=$2 name=$3
  xdotool key "$key"
  for _ in $(seq 150); do
    shot "$name"
    if ! same "$from" "$name"; then
      cp "$E2E_OUTPUT/$name.png" "$E2E_OUTPUT/$name-first.png"
      shot "$name"
      same "$name-first" "$name" && return 0
    fi
    sleep 0.2
  done
  return 1
}
# Strikes a key and waits for the window to show exactly the shot EXPECTED.
strike_to() {
  local key=$1 expected=$2 name=$3
  xdotool key "$key"
  for _ in $(seq 150); do
    shot "$name"
    same "$expected" "$name" && return 0
    sleep 0.2
  done
  return 1
}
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
