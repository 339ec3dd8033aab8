#!/usr/bin/env bash
# The preferences window floats: clicking the capture window or the veil under openbox brings
# that window forward, and the preferences window stays above it.
# shellcheck source=lib.sh
source "$E2E_LIB"

# another_menu BEFORE: a menu of the program is open and it is not the one given (for wait_for).
another_menu() {
  local open
  open=$(open_menu) && [ "$open" != "$1" ]
}

no_menu() { ! open_menu >/dev/null; }

# palette_menu RIGHTS KEYS...: opens the palette's File menu by keys (Alt, then Down), goes RIGHTS
# menus to the right, each waited for, then presses the keys given in the menu opened.
palette_menu() {
  local rights=$1 menu
  shift
  activate "$palette"
  xdotool key alt Down
  wait_for 30 open_menu >/dev/null || fail "Alt then Down opened no menu of the palette"
  for _ in $(seq 1 "$rights"); do
    menu=$(open_menu)
    xdotool key Right
    wait_for 30 another_menu "$menu" || fail "Right did not open the next menu of the palette"
  done
  xdotool key "$@"
  wait_for 30 no_menu || fail "the palette's menu did not close after $*"
}

# above ID BELOW: the window ID lies above the window BELOW in the stacking order.
above() { [ "$(stack_index "$1")" -gt "$(stack_index "$2")" ]; }

start_to_palette
before=$(windows_named '^Vantrel$')
# Capture > "Ramener au 1er plan", the last enabled item of the third menu: one up from the first.
palette_menu 2 Up Return
# The capture window is the window titled Vantrel that came up (the veil has no title).
wait_for 30 other_named '^Vantrel$' "$palette" $before >/dev/null || fail "the capture window did not come up"
capture=$(other_named '^Vantrel$' "$palette" $before)
wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
# File > "Préférences…", the third item.
palette_menu 0 Down Down Return
pref=$(wait_window "Préférences…" 30) || fail "the preferences window did not open"
note "capture $capture, preferences $pref"
wait_for 30 above "$pref" "$capture" || fail "the preferences window opened below the capture window: stacking $(for w in $(stacking); do printf '%d:%s ' "$w" "$(window_title "$w")"; done)"

# A click on the capture window, beside the preferences window: once the window manager has made
# the capture window the active one, the preferences window is above it.
eval "$(xdotool getwindowgeometry --shell "$capture")"
xdotool mousemove $((X + WIDTH - 30)) $((Y + HEIGHT - 60)) click 1
wait_for 30 is_active "$capture" || fail "a click on the capture window did not make it the active window"
wait_for 30 above "$pref" "$capture" || fail "the preferences window dropped behind the capture window"
screenshot "capture-clicked"

# A click on the veil, when it is shown.
for veil in $(windows_named '^Vantrel$'); do
  [ "$veil" = "$palette" ] || [ "$veil" = "$capture" ] || break
  veil=''
done
if [ -n "${veil:-}" ]; then
  eval "$(xdotool getwindowgeometry --shell "$veil")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  wait_for 30 is_active "$veil" || fail "a click on the veil did not make it the active window"
  wait_for 30 above "$pref" "$veil" || fail "the preferences window dropped behind the veil"
  screenshot "veil-clicked"
fi
exit 0
