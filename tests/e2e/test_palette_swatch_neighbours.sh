#!/usr/bin/env bash
# Around the colour swatch, which takes every click on its face for the colour button, the
# transparency slider and the "Ouvrir Loupe" check box keep their own clicks.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

start_to_palette
find_veil || fail "no veil on the screen"

# The look of an area of the palette's content, x y w h.
look() {
  local X Y WIDTH HEIGHT
  client_area "$palette"
  /usr/bin/import -window root -crop "$3x$4+$((X + $1))+$((Y + HEIGHT - PALETTE_CONTENT_HEIGHT + $2))" +repage \
    -depth 8 rgb:- | md5sum
}
looks_other() { [ "$(look "${@:2}")" != "$1" ]; }

# Each neighbour: where it is clicked, the area whose look the click changes, and what it is.
neighbours=(
  '60 48|139 39 26 14|the slider track left of the swatch (a page step: the transparency read-out)'
  '14 75|5 65 20 20|the box of "Ouvrir Loupe" (ticked)'
)
for neighbour in "${neighbours[@]}"; do
  IFS='|' read -r at area what <<<"$neighbour"
  ready_palette
  # shellcheck disable=SC2086
  before_look=$(look $area)
  before=$(app_windows)
  click_palette $at
  # shellcheck disable=SC2086
  wait_for 10 looks_other "$before_look" $area || fail "a click on $what changed nothing"
  opened=$(app_windows | grep -vxF "$before" || true)
  for w in $opened; do
    window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG && fail "a click on $what opened \"$(window_title "$w")\""
  done
  note "$what: taken"
done
stop_app
exit 0
