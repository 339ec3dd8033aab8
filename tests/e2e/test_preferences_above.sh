#!/usr/bin/env bash
# The preferences window floats: clicking the capture window or the veil under openbox brings
# that window forward, and the preferences window stays above it.
# shellcheck source=lib.sh
source "$E2E_LIB"

# Chooses a menu item through the palette's menu bar, by keys: Alt, then the keys given.
palette_menu() {
  activate "$palette"
  xdotool key alt
  sleep 0.2
  xdotool key "$@"
  sleep 0.8
}

start_to_palette
# Capture > "Ramener au 1er plan" (the last enabled item, one up from the first).
palette_menu Right Right Down Up Return
# The capture window is the widest of the windows titled Vantrel (palette, veil, capture).
widest() {
  local w best='' most=0 width
  for w in $(windows_named '^Vantrel$'); do
    width=$(xwininfo -id "$w" | sed -n 's/.*Width: //p')
    [ "$width" -gt "$most" ] && { most=$width; best=$w; }
  done
  echo "$best"
}
sleep 0.5
capture=$(widest)
[ "$capture" != "$palette" ] || capture=''
[ -n "$capture" ] || fail "the capture window did not come up"
# File > "Préférences…", the third item.
palette_menu Down Down Down Return
pref=$(wait_window "Préférences…" 30) || fail "the preferences window did not open"
note "capture $capture, preferences $pref"
sleep 0.5
[ "$(stack_index "$pref")" -gt "$(stack_index "$capture")" ] || fail "the preferences window opened below the capture window"

# A click on the capture window, beside the preferences window.
eval "$(xdotool getwindowgeometry --shell "$capture")"
xdotool mousemove $((X + WIDTH - 30)) $((Y + HEIGHT - 60)) click 1
sleep 1
screenshot "capture-clicked"
[ "$(stack_index "$pref")" -gt "$(stack_index "$capture")" ] || fail "the preferences window dropped behind the capture window"

# A click on the veil, when it is shown.
for veil in $(windows_named '^Vantrel$'); do
  [ "$veil" = "$palette" ] || [ "$veil" = "$capture" ] || break
  veil=''
done
if [ -n "${veil:-}" ]; then
  eval "$(xdotool getwindowgeometry --shell "$veil")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  sleep 1
  screenshot "veil-clicked"
  [ "$(stack_index "$pref")" -gt "$(stack_index "$veil")" ] || fail "the preferences window dropped behind the veil"
fi
exit 0
