#!/usr/bin/env bash
# A first start (no settings file) shows the veil once the about window is answered with Ok, in
# front of another program's window that was active before, every time: twenty first starts in a
# row, each from a home without settings, Ok clicked with the pointer as a user does; every
# second start the user turns to the other program while the about window is up, so that this
# program is the one the window manager gives the focus back to last. Checked
# once the window manager has handled what the program asked of it (a nudge of the palette):
# the veil mapped, not minimised, above the other program, its toggle on.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
# Another program's window under where the veil comes up.
xmessage -geometry 1200x700+20+40 "another program" >/dev/null 2>&1 &
other_pid=$!
trap 'stop_ours "$other_pid"; stop_app' EXIT
other_shown() {
  other=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1 || true)
  [ -n "$other" ] && viewable "$other"
}
wait_for 30 other_shown || fail "the other program shows no window"

for run in $(seq 20); do
  rm -f "$prefs"
  xdotool windowactivate --sync "$other" 2>/dev/null || true
  start_app
  palette=$(wait_window "Vantrel" 60) || fail "first start $run: no palette"
  about=$(wait_for 60 other_named "À propos de Vantrel" "$palette") || fail "first start $run: no about window"
  wait_drawn "$about" 30 || note "the about window is not drawn after 30 s"
  if [ $((run % 2)) = 0 ]; then
    # A click on the other program, outside the about window, makes it the active one.
    xdotool mousemove 60 600
    xdotool mousedown 1
    xdotool mouseup 1
    wait_for 30 is_active "$other" || fail "first start $run: the other program is not active after a click on it"
  fi
  client_area "$about"
  # Ok, 58 pixels from the inside's right edge and 31 above its bottom.
  xdotool mousemove $((X + WIDTH - 58)) $((Y + HEIGHT - 31))
  xdotool mousedown 1
  xdotool mouseup 1
  wait_for 30 gone "$about" || fail "first start $run: the about window did not close on Ok"
  find_veil || fail "first start $run: no veil after the about window's Ok"
  handled "$palette"
  shown "$veil" || fail "first start $run: the veil $veil is not shown after the about window's Ok"
  above "$veil" "$other" || fail "first start $run: the veil $veil lies under the other program's window: $(stacking)"
  note "first start $run: veil $veil shown above the other program"
  stop_app
done
exit 0
