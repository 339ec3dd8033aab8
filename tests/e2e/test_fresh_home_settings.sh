#!/usr/bin/env bash
# A fresh home, as a new user has it: no ~/.config and no XDG_CONFIG_HOME, and the program
# installed in a folder the user cannot write. The first start makes ~/.config and the settings
# go there ("Vantrel Prefs.txt"); nothing is written beside the program; the second start reads
# them back (the palette comes back where it was left) and is not a first run.
# shellcheck source=lib.sh
source "$E2E_LIB"

unset XDG_CONFIG_HOME
[ ! -e "$HOME/.config" ] || fail "the test's home already has a .config"

installed=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-installed.XXXXXX")
cleanup_installed() { chmod -R u+w "$installed" 2>/dev/null; rm -rf "$installed"; }
trap 'stop_app; cleanup_installed' EXIT
cp "$VANTREL_BIN" "$(dirname "$VANTREL_BIN")/screencapture" "$installed/"
chmod a-w "$installed"
VANTREL_BIN="$installed/vantrel"
before=$(ls -A "$installed")

# First start: the about window greets the first run (closed by start_to_palette).
start_to_palette
trap 'stop_app; cleanup_installed' EXIT
xdotool windowmove --sync "$palette" 320 240 2>/dev/null || xdotool windowmove "$palette" 320 240
sleep 0.5
moved=$(window_position "$palette")
note "palette moved to $moved"
quit_from_palette

prefs="$HOME/.config/Vantrel Prefs.txt"
[ -f "$prefs" ] || fail "no \"Vantrel Prefs.txt\" in ~/.config ($(ls -A "$HOME"))"
cp "$prefs" "$E2E_OUTPUT/prefs-after-first-run.txt"
[ "$(ls -A "$installed")" = "$before" ] || fail "something was written beside the program: $(ls -A "$installed")"

# Second start: the settings are read back, so it is not a first run: the palette is where it
# was left, and the window that comes up is the donation reminder, not the first-run greeting.
start_app
trap 'stop_app; cleanup_installed' EXIT
palette=$(wait_window "Vantrel" 30) || fail "no palette on the second start"
reminder=$(wait_for 30 other_named "Vantrel" "$palette" || true)
[ -n "$reminder" ] || fail "the second start shows no donation reminder"
again=$(window_position "$palette")
note "palette back at $again"
near "$moved" "$again" || fail "the palette came back at $again, not at $moved: the settings were not read"
press_return_in "$reminder" "the reminder did not close on OK"
quit_from_palette
[ "$(ls -A "$installed")" = "$before" ] || fail "something was written beside the program: $(ls -A "$installed")"
exit 0
