#!/usr/bin/env bash
# The key-code window on a French keyboard, through the real X key path:
# - a dead key then a letter (^ then e) composes "ê" through the input method: it is shown with
#   its code exactly as a key that types "ê" directly, and nothing goes into the text area;
# - Alt alone does not move the keyboard to the menu bar: a, Alt, then Return opens no menu and
#   Return is shown as a key like any other.
# shellcheck source=lib.sh
source "$E2E_LIB"

export LANG=fr_FR.UTF-8
setxkbmap fr || fail "setxkbmap fr failed"
# Under this layout xdotool types ^ as the dead key itself (no scratch key code).
xmodmap -pke >"$E2E_OUTPUT/keymap.txt"
grep -q '= dead_circumflex' "$E2E_OUTPUT/keymap.txt" || fail "the French layout has no dead circumflex"
# A spare key that types "ê" directly: a plain key press with that text, no input method.
spare=$(awk 'NF == 3 && $1 == "keycode" { print $2; exit }' "$E2E_OUTPUT/keymap.txt")
[ -n "$spare" ] || fail "no spare key code"
xmodmap -e "keycode $spare = ecircumflex"

start_to_palette
activate "$palette"
xdotool key ctrl+k
keywin=$(wait_window "Nom Code Touche" 30) || fail "the key-code window did not open"
activate "$keywin"

# shellcheck source=key_window_lib.sh
source "$(dirname "$E2E_LIB")/key_window_lib.sh"

shot "opened"
strike x opened before || fail "x was not shown"
strike ecircumflex before typed || fail "typing ê changed nothing in the window"
strike_to x before x || fail "x was not shown after ê"
strike_to "dead_circumflex e" typed composed || fail "the composed ê is not shown as the typed ê (see composed.png and typed.png)"

strike_to x before x || fail "x was not shown after the composed ê"
strike Return x return || fail "Return was not shown"
strike_to x before x || fail "x was not shown after Return"
strike_to "a alt Return" return after-alt || fail "Return after Alt was not shown as the key Return (see after-alt.png)"
open_menu >/dev/null && fail "a, Alt, Return opened a menu of the key-code window"
# A menu opened by Alt then Down would take the keyboard: the x after them would not be shown.
xdotool key alt Down
strike_to x before after-down || fail "after Alt then Down, x did not reach the window"
open_menu >/dev/null && fail "Alt then Down opened a menu"
exit 0
