#!/usr/bin/env bash
# Opening a picture whose data stops short (a BMP cut in the middle): the message says why in the
# program's language, French by default, reason included. Before, the reader's reason ("its data
# stops before the end of the picture") came in English.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

/usr/bin/convert -size 200x150 gradient:red-blue "BMP3:$E2E_OUTPUT/whole.bmp" || fail "ImageMagick could not make the BMP"
head -c 20000 "$E2E_OUTPUT/whole.bmp" >"$HOME/cut.bmp"

start_to_palette
activate "$palette"
before=$(app_windows)
xdotool key ctrl+shift+i
wait_new_dialog "$before" || fail "no open dialog after Ctrl+Shift+I"
choose_file "$dialog" "$HOME/cut.bmp"
wait_new_dialog "$before" || fail "nothing told that the cut file does not open"
screenshot "told"
told=$(message_text "$dialog")
note "told: $told"
echo "$told" | grep -qF "“cut.bmp” ne peut pas être ouvert : le fichier est endommagé (ses données s’arrêtent avant la fin de l’image)." ||
  fail "the message is not wholly French: $told"
press_return_in "$dialog"
app_running || fail "the program ended"
exit 0
