#!/usr/bin/env bash
# A picture opened through a link whose target climbs out of a linked folder: pic.png leads to
# ylink/../real.png and ylink to x/y, so the system reads x/real.png (green, 200 x 150), not the
# real.png beside the link (red, 300 x 100). Opened through Capture > Choisir Fichier…
# (Ctrl+Shift+I) and the real open dialog, then dropped on the capture window from another
# program through the real pointer, over the red picture opened by its own name: each time the
# window shows the picture that the system reads under that name, and Ctrl+S saves it. Before,
# both took the link's ".." out of its letters and showed and saved the red picture, a file the
# user never named.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"
# shellcheck source=open_formats_lib.sh
source "$(dirname "$E2E_LIB")/open_formats_lib.sh"

pics=$HOME/pics
mkdir -p "$pics/x/y"
/usr/bin/convert -size 200x150 xc:'#00FF00' -type TrueColor -depth 8 "$pics/x/real.png" || fail "ImageMagick made no green picture"
/usr/bin/convert -size 300x100 xc:'#FF0000' -type TrueColor -depth 8 "$pics/real.png" || fail "ImageMagick made no red picture"
ln -s x/y "$pics/ylink"
ln -s ylink/../real.png "$pics/pic.png"
read_by_system=$(/usr/bin/identify -format '%wx%h' "$pics/pic.png")
[ "$read_by_system" = 200x150 ] || fail "the system reads $read_by_system under pic.png, not the green 200x150"

# How many pixels of the colour given (RRGGBB) the capture window shows.
shown_pixels() {
  /usr/bin/import -window "$capture" -depth 8 txt:- 2>/dev/null | grep -ci "#$1 " || true
}
shows_red() { [ "$(shown_pixels FF0000)" -gt 1000 ]; }
# shows_green WHAT: the capture window shows the green picture, and nothing of the red one.
shows_green() {
  local green red
  wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
  green=$(shown_pixels 00FF00) red=$(shown_pixels FF0000)
  note "$1: the capture window shows $green green and $red red pixels"
  screenshot "shown-$1"
  if [ "$red" != 0 ] || [ "$green" -le 1000 ]; then
    fail "after the $1 the capture window shows the picture beside the link ($red red pixels, $green green), not the one the system reads"
  fi
}
# saves_green NAME WHAT: Ctrl+S writes NAME.png into the capture folder (the home), the green one.
saves_green() {
  local size differ
  activate "$capture"
  xdotool key ctrl+s
  wait_for 30 test -s "$HOME/$1.png" || fail "Ctrl+S after the $2 saved no $1.png: $(cd "$HOME" && ls -- *.png 2>/dev/null | tr '\n' ' ')"
  wait_for 10 identify "$HOME/$1.png" >/dev/null 2>&1 || fail "$1.png is not a picture"
  size=$(/usr/bin/identify -format '%wx%h' "$HOME/$1.png")
  [ "$size" = 200x150 ] || fail "Ctrl+S after the $2 saved a $size picture as $1.png, not the 200x150 one the system reads"
  differ=$(/usr/bin/compare -metric AE "$pics/x/real.png" "$HOME/$1.png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "$1.png is not the green picture ($differ pixels differ)"
  note "the $2 saved $1.png, the green picture"
}

start_to_palette
open_through_dialog "$pics/pic.png"
wait_capture_window || fail "no capture window after opening pic.png"
shows_green "open dialog"
# The name field has the name the user chose.
saves_green pic "open dialog"

# The red picture opened by its own name first, so that the drop has something to replace.
open_through_dialog "$pics/real.png"
wait_for 30 shows_red || fail "the red picture opened by its own name is not shown"
# Dropped: the link is taken for its target, whose name the name field gets.
drop_on_capture 10 700 "$pics/pic.png"
app_running || fail "the program ended on the drop"
shows_green "drop"
saves_green real "drop"
[ "$(/usr/bin/identify -format '%wx%h' "$pics/real.png")" = 300x100 ] || fail "the red picture beside the link was changed"

quit_from_palette
exit 0
