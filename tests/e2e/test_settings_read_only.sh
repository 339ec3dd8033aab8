#!/usr/bin/env bash
# A settings folder that cannot be written but holds the settings of an earlier launch: the start
# reads them (the palette comes back where it was left, no settings go elsewhere), and Ctrl+Q
# tells the user that they could not be written, leaving the file as it was.
#
# Root writes in any folder whatever its permissions, so for root the folder is made read-only by
# a read-only mount in a mount namespace of the program's own; for anyone else by chmod.
# shellcheck source=lib.sh
source "$E2E_LIB"

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"

# A first launch leaves its settings, the palette moved.
start_to_palette
xdotool windowmove --sync "$palette" 300 260 2>/dev/null || xdotool windowmove "$palette" 300 260
sleep 0.5
moved=$(window_position "$palette")
activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the first launch still runs 60 s after Ctrl+Q"
[ -f "$prefs" ] || fail "the first launch wrote no settings"
before=$(sha256sum <"$prefs")
listing=$(ls -A "$XDG_CONFIG_HOME")

if [ "$(id -u)" = 0 ]; then
  unshare -m --propagation private true 2>/dev/null || fail "root without mount namespaces: cannot make a folder read-only"
  wrapper="$E2E_SANDBOX/vantrel-read-only-settings"
  printf '#!/bin/sh\nmount --bind -o ro "%s" "%s" || exit 99\nexec "%s" "$@"\n' \
    "$XDG_CONFIG_HOME" "$XDG_CONFIG_HOME" "$VANTREL_BIN" >"$wrapper.inner"
  printf '#!/bin/sh\nexec unshare -m --propagation private -- sh "%s" "$@"\n' "$wrapper.inner" >"$wrapper"
  chmod +x "$wrapper"
  VANTREL_BIN=$wrapper
else
  chmod a-w "$XDG_CONFIG_HOME"
  trap 'chmod u+w "$XDG_CONFIG_HOME"; stop_app' EXIT
fi

start_app
palette=$(wait_window "Vantrel" 30) || fail "no palette"
wait_for 30 window_near "$palette" "$moved" || fail "the palette came at $(window_position "$palette"), not at $moved: the settings were not read"
# The window that comes up is the donation reminder of a later launch; it closes on Return.
reminder=$(wait_for 30 other_named "Vantrel" "$palette" || true)
[ -n "$reminder" ] || fail "no donation reminder"
xdotool windowactivate --sync "$reminder" 2>/dev/null || true
xdotool key Return
wait_for 30 gone "$reminder" || fail "the reminder did not close"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || fail "the settings went to a fallback folder: $(ls -AR "$XDG_DATA_HOME")"

activate "$palette"
windows=$(app_windows)
xdotool key ctrl+q
told=''
for _ in $(seq 300); do
  told=$(app_windows | grep -vxF "$windows" | head -n 1 || true)
  [ -n "$told" ] && break
  app_running || break
  sleep 0.2
done
[ -n "$told" ] || fail "Ctrl+Q said nothing about the settings it could not write"
screenshot "told"
xdotool windowactivate --sync "$told" 2>/dev/null || true
xdotool key Return
wait_exit 60 || fail "the program still runs 60 s after the message"
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
[ "$(sha256sum <"$prefs")" = "$before" ] || fail "the settings file changed"
[ "$(ls -A "$XDG_CONFIG_HOME")" = "$listing" ] || fail "files were left in the settings folder: $(ls -A "$XDG_CONFIG_HOME")"
exit 0
