#!/usr/bin/env bash
# The palette's backdrop button offers Photoshop files among the pictures; a PSD made by
# ImageMagick, chosen in the real open dialog, becomes the veil's backdrop (green shows through
# the translucent veil). Such files once only beeped.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly BACKDROP_AT='21 7' # BevButtImgFd, the backdrop button

/usr/bin/convert -size 400x300 xc:'#00FF00' "$HOME/backdrop.psd"

start_to_palette
find_veil || fail "no veil on the screen"
client_area "$veil"
note "veil $veil at $X,$Y size ${WIDTH}x$HEIGHT"
probe_x=$((X + 60)) probe_y=$((Y + 60))

# Green well above red and blue: the backdrop through the veil.
green_at() {
  local r g b
  read -r r g b <<<"$(pixel "$1" "$probe_x" "$probe_y")"
  [ "$g" -ge $((r + 40)) ] && [ "$g" -ge $((b + 40)) ]
}
screenshot "before"
! green_at "$E2E_OUTPUT/before.png" || fail "the veil is green before any backdrop"

activate "$palette"
click_palette $BACKDROP_AT
dialog=$(other_window "$palette" "$veil")
[ -n "$dialog" ] || fail "the backdrop button opened no dialog"
choose_file "$dialog" "$HOME/backdrop.psd"

# The veil repaints with its backdrop.
shown() { screenshot "after" && green_at "$E2E_OUTPUT/after.png"; }
wait_for 30 shown || fail "the PSD backdrop does not show on the veil ($(pixel "$E2E_OUTPUT/after.png" "$probe_x" "$probe_y"))"
! grep -q "backdrop" "$E2E_OUTPUT/vantrel.out" || fail "the program says: $(grep backdrop "$E2E_OUTPUT/vantrel.out")"
