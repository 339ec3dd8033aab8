#!/usr/bin/env bash
# A picture dragged from another program over the veil, through the real pointer from the tests'
# own drag source: the veil takes no drops (its backdrop comes from the palette's backdrop
# button), so it refuses the drag, the release leaves it, and the veil stays as it was, without
# a backdrop and without a message; the program goes on and a drop on the capture window
# afterwards still opens.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"

mkdir -p "$HOME/pictures"
/usr/bin/convert -size 400x300 xc:'#00FF00' "$HOME/pictures/green.png" || fail "ImageMagick could not make the picture to drop"

start_to_palette
find_veil || fail "no veil on the screen"
client_area "$veil"
note "veil $veil at $X,$Y size ${WIDTH}x$HEIGHT"
probe_x=$((X + 60)) probe_y=$((Y + 60))
green_at() {
  local r g b
  read -r r g b <<<"$(pixel "$1" "$probe_x" "$probe_y")"
  [ "$g" -ge $((r + 40)) ] && [ "$g" -ge $((b + 40)) ]
}
screenshot "before"
! green_at "$E2E_OUTPUT/before.png" || fail "the veil is green before the drag"
windows_before=$(app_windows)

start_drag_source 10 700 "$HOME/pictures/green.png"
drag_file_to "$probe_x" "$probe_y"
[ "$drag_answer" = refuse ] || fail "the veil took the dragged picture ($drag_answer $drag_action)"
[ "$drag_end" = leave ] || fail "the release over the veil did not leave it ($drag_end)"
app_running || fail "the program ended on the drag"
screenshot "after"
! green_at "$E2E_OUTPUT/after.png" || fail "the refused picture shows on the veil"
[ -z "$(app_windows | grep -vxF "$windows_before")" ] || fail "a window came up for a refused drag"
stop_drag_source

# The program still takes a drop where it should.
take_capture
wait_capture_file_taken
save_capture
start_drag_source 10 700 "$HOME/pictures/green.png"
client_area "$capture"
drag_file_to $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
[ "$drag_answer" = accept ] || fail "after the veil's refusal the capture window refused the picture"
wait_drop_finished 30 || fail "the capture window never finished the drop"
activate "$capture"
xdotool key ctrl+s
wait_for 30 test -s "$HOME/green.png" || fail "Ctrl+S after the drop saved no green.png"

quit_from_palette
exit 0
