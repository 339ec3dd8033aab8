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

# The right part of the window: the text area and the code, not the name of the key held
# (the composing letter may still be down while its character is shown).
shot_right() { /usr/bin/import -window "$keywin" -crop 120x200+135+0 +repage "$E2E_OUTPUT/$1.png"; }
same() { [ "$(compare -metric AE "$E2E_OUTPUT/$1.png" "$E2E_OUTPUT/$2.png" null: 2>&1)" = 0 ]; }

xdotool key x
sleep 0.4
shot_right "before"
xdotool key ecircumflex
sleep 0.4
shot_right "typed"
same before typed && fail "typing ê changed nothing in the window"
xdotool key x
sleep 0.4
xdotool key dead_circumflex e
sleep 0.4
shot_right "composed"
same typed composed || fail "the composed ê is not shown as the typed ê (see composed.png and typed.png)"

xdotool key x
sleep 0.4
shot_right "x"
xdotool key Return
sleep 0.4
shot_right "return"
xdotool key x
sleep 0.4
xdotool key a alt Return
sleep 0.6
open_menu >/dev/null && fail "a, Alt, Return opened a menu of the key-code window"
shot_right "after-alt"
same return after-alt || fail "Return after Alt was not shown as the key Return (see after-alt.png)"
xdotool key alt
sleep 0.3
xdotool key Down
sleep 0.4
open_menu >/dev/null && fail "Alt then Down opened a menu"
exit 0
