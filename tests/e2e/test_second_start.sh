#!/usr/bin/env bash
# The preferences survive a quit: the first start shows the about window, the palette is moved,
# Ctrl+Q writes "Vantrel Prefs.txt" into ~/.config; the second start puts the palette back where
# it was and shows the donation reminder.
# shellcheck source=lib.sh
source "$E2E_LIB"

position() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }
near() { # near "x y" "x y": within a few pixels (the window manager may round)
  local a=($1) b=($2)
  [ $((a[0] - b[0])) -le 4 ] && [ $((b[0] - a[0])) -le 4 ] && [ $((a[1] - b[1])) -le 4 ] && [ $((b[1] - a[1])) -le 4 ]
}

# First start: the about window greets the first run.
start_app
palette=$(wait_window "Vantrel" 30) || fail "no window titled Vantrel"
about=$(wait_for 30 other_named "Vantrel" "$palette" || true)
[ -n "$about" ] || fail "the first start shows no about window"
note "first-run window: $(window_title "$about")"
screenshot "first-start"
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key Return
wait_for 30 gone "$about" || fail "the about window did not close on OK"

xdotool windowmove --sync "$palette" 300 260 2>/dev/null || xdotool windowmove "$palette" 300 260
sleep 0.5
moved=$(position "$palette")
note "palette moved to $moved"

activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q"
[ "$exit_status" = 0 ] || fail "the first run ended with status $exit_status"
prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
[ -f "$prefs" ] || fail "no \"Vantrel Prefs.txt\" in the configuration folder"
cp "$prefs" "$E2E_OUTPUT/prefs-after-first-run.txt"

# Second start: the palette where it was left, and the donation reminder.
start_app
palette=$(wait_window "Vantrel" 30) || fail "no palette on the second start"
reminder=$(wait_for 30 other_named "Vantrel" "$palette" || true)
[ -n "$reminder" ] || fail "the second start shows no donation reminder"
screenshot "second-start"
again=$(position "$palette")
note "palette back at $again"
near "$moved" "$again" || fail "the palette came back at $again, not at $moved"

press_return_in "$reminder" "the reminder did not close on OK"
activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the second run still runs 60 s after Ctrl+Q"
[ "$exit_status" = 0 ] || fail "the second run ended with status $exit_status"
exit 0
