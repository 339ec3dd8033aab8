#!/usr/bin/env bash
# A drop from a file manager is taken as a copy, whatever the source proposes: a source that
# proposes a move (offering a copy besides, as file managers do), and deletes its file when the
# target finishes with a move, hears a copy at every answer and keeps its file, which opens; a
# source that offers a move alone is refused, and keeps its file too. A text/uri-list with a
# comment line, as the type allows, opens its one file. Through the real pointer from the tests'
# own drag source; each opened picture is checked by saving it with Ctrl+S.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"

mkdir -p "$HOME/pictures"
/usr/bin/convert -size 240x160 gradient:'#10E0A0'-'#E01060' -type TrueColor -depth 8 "$HOME/pictures/moved.png" &&
  /usr/bin/convert -size 200x120 gradient:'#F0C020'-'#2030C0' -type TrueColor -depth 8 "$HOME/pictures/listed.png" ||
  fail "ImageMagick could not make the pictures to drop"

start_to_palette
take_capture
save_capture

drop_on_capture -move 10 700 "$HOME/pictures/moved.png"
[ "$drag_action" = XdndActionCopy ] || fail "the capture window answered a proposed move with $drag_action, not a copy"
[ "$drag_finish_action" = XdndActionCopy ] || fail "the capture window finished the drop with $drag_finish_action, not a copy"
[ -e "$HOME/pictures/moved.png" ] || fail "the dropped file is gone: $(grep '^deleted' "$drag_source_log")"
saves_as moved "$HOME/pictures/moved.png"

start_drag_source -move-only 10 700 "$HOME/pictures/moved.png"
client_area "$capture"
drag_file_to $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
[ "$drag_answer" = refuse ] || fail "the capture window took a drag that offers only a move ($drag_answer $drag_action)"
[ "$drag_end" = leave ] || fail "the release of a move-only drag did not leave the capture window ($drag_end)"
[ -e "$HOME/pictures/moved.png" ] || fail "the file of the move-only drag is gone"

drop_on_capture -list $'# dragged from the file manager\r\nfile://'"$HOME"$'/pictures/listed.png\r\n' 10 700
saves_as listed "$HOME/pictures/listed.png"

quit_from_palette
exit 0
