#!/usr/bin/env bash
# A dropped URL whose name holds an escaped "/" (%2F, %2f) names no file: no name can hold that
# byte. Read as a separator it would reach another file (pics/a%2Fb.png would open pics/a/b.png),
# so the drop is refused with the drop notice and the picture on show keeps its place and its name
# (Ctrl+S writes it again under that name). Through the real pointer from the tests' own drag
# source.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

pics=$HOME/pics
mkdir -p "$pics/a"
/usr/bin/convert -size 240x160 gradient:'#10E0A0'-'#E01060' -type TrueColor -depth 8 "$pics/shown.png" &&
  /usr/bin/convert -size 200x120 gradient:'#F0C020'-'#2030C0' -type TrueColor -depth 8 "$pics/a/b.png" ||
  fail "ImageMagick could not make the pictures to drop"

start_to_palette
take_capture
save_capture
drop_on_capture -list "file://$pics/shown.png"$'\r\n' 10 700
saves_as shown "$pics/shown.png"

# Each of these URLs would reach pics/a/b.png once its escape is read as a separator.
for url in "file://$pics/a%2Fb.png" "file://$pics/a%2fb.png" "file://$HOME/pics%2Fa/b.png"; do
  rm -f "$HOME/shown.png"
  before=$(app_windows)
  note "drop $url"
  drop_on_capture -list "$url"$'\r\n' 10 700
  wait_new_dialog "$before" "the program ended on the drop of $url" 30 ||
    fail "no notice for the drop of $url (the file it does not name was opened?)"
  told=$(message_text "$dialog")
  [[ $told == *"qu'un seul fichier image"* ]] || fail "the drop of $url told '$told', not the drop notice"
  press_return_in "$dialog" "the drop notice did not close on Return"
  saves_as shown "$pics/shown.png"
  [ ! -e "$HOME/b.png" ] || fail "the drop of $url opened pics/a/b.png"
done

quit_from_palette
exit 0
