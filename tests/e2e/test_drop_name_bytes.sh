#!/usr/bin/env bash
# Dropped files whose names file managers escape byte for byte. An escaped UTF-8 name opens its
# file. A name in Latin-1 bytes, which the program's file names (UTF-8) cannot spell, opens its
# own file too, under the stand-in name ("�t�") that those bytes map to; the file that bears
# that stand-in name is not opened in its place, as it was before. Through the real pointer from
# the tests' own drag source.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"

mkdir -p "$HOME/pictures"
make() { /usr/bin/convert -size "$1" gradient:"$2" -type TrueColor -depth 8 "$3" || fail "ImageMagick could not make $3"; }
make 240x160 '#10E0A0-#E01060' "$HOME/pictures/été.png"
make 200x120 '#F0C020-#2030C0' "$HOME/pictures/"$'\xe9t\xe9'.png
# The file whose name is the stand-in for the Latin-1 bytes.
make 160x100 '#A020F0-#20F040' "$HOME/pictures/"$'\xef\xbf\xbdt\xef\xbf\xbd'.png

start_to_palette
take_capture
save_capture

note "an escaped UTF-8 name"
drop_on_capture -list "file://$HOME/pictures/%C3%A9t%C3%A9.png"$'\r\n' 10 700
saves_as été "$HOME/pictures/été.png"

note "a name in Latin-1 bytes"
drop_on_capture -list "file://$HOME/pictures/%E9t%E9.png"$'\r\n' 10 700
saves_as $'\xef\xbf\xbdt\xef\xbf\xbd' "$HOME/pictures/"$'\xe9t\xe9'.png

quit_from_palette
exit 0
