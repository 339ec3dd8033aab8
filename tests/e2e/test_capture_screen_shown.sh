#!/usr/bin/env bash
# Capture > Screen (Ctrl+Z) on a desktop whose every pixel differs from its neighbours: the
# picture taken is the desktop alone, none of the program's windows in it, and the capture
# window that comes up draws that picture, not a blank or stale window.
# shellcheck source=lib.sh
source "$E2E_LIB"

"$(helper root_pattern -lX11)" || fail "cannot set the desktop pattern"
xrefresh
# A crop of the screen shows the pattern when its pixels have many colours.
patterned_at() { [ "$(/usr/bin/import -window root -crop "$1" +repage png:- | /usr/bin/convert png:- -format '%k' info:)" -gt 1000 ]; }
wait_for 30 patterned_at 64x64+0+0 || fail "the desktop does not show its pattern"
/usr/bin/import -window root "$E2E_OUTPUT/desktop.png"

start_to_palette
take_capture
read -r cx cy < <(xwininfo -id "$capture" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
screenshot "captured"
# Well inside the canvas, below the menu bar and right of the margin: the picture, drawn.
patterned_at "64x64+$((cx + 300))+$((cy + 150))" || fail "the capture window at $cx,$cy does not draw the picture"

save_capture
sleep 0.5
cp "$saved" "$E2E_OUTPUT/saved.png"
differ=$(compare -metric AE "$E2E_OUTPUT/saved.png" "$E2E_OUTPUT/desktop.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "$differ pixels of the capture differ from the desktop: a window of the program was on it"
note "the capture is the desktop's own pixels; the capture window draws it"

activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q"
exit 0
