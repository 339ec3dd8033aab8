#!/usr/bin/env bash
# Files dropped as URLs that name their machine, as the drag-and-drop file rules ask sources to
# write them: file://localhost/… and file://THIS-HOST/… open the file; a file of another machine
# is refused with the drop notice, and the picture on show keeps its place and its name (Ctrl+S
# writes it again under that name). Through the real pointer from the tests' own drag source.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"

mkdir -p "$HOME/pictures"
/usr/bin/convert -size 240x160 gradient:'#10E0A0'-'#E01060' -type TrueColor -depth 8 "$HOME/pictures/local.png" &&
  /usr/bin/convert -size 200x120 gradient:'#F0C020'-'#2030C0' -type TrueColor -depth 8 "$HOME/pictures/named.png" &&
  /usr/bin/convert -size 160x100 gradient:'#A020F0'-'#20F040' -type TrueColor -depth 8 "$HOME/pictures/other.png" ||
  fail "ImageMagick could not make the pictures to drop"
host=$(hostname)
[ -n "$host" ] || fail "this machine has no host name"

start_to_palette
take_capture
save_capture

drop_on_capture -list "file://localhost$HOME/pictures/local.png"$'\r\n' 10 700
saves_as local "$HOME/pictures/local.png"

drop_on_capture -list "file://$host$HOME/pictures/named.png"$'\r\n' 10 700
saves_as named "$HOME/pictures/named.png"

# Another machine's file, though one of the same path is here.
rm "$HOME/named.png"
shown=$(app_windows)
drop_on_capture -list "file://elsewhere.invalid$HOME/pictures/other.png"$'\r\n' 10 700
wait_new_dialog "$shown" "the program ended on the drop of another machine's file" 30 ||
  fail "no notice for the drop of another machine's file"
screenshot "notice"
press_return_in "$dialog" "the drop notice did not close on Return"
saves_as named "$HOME/pictures/named.png"
[ ! -e "$HOME/other.png" ] || fail "the other machine's file gave its name to the picture"

quit_from_palette
exit 0
