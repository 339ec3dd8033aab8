#!/usr/bin/env bash
# Opening a picture whose data stops short (a BMP cut in the middle), then a PDF that Qt PDF
# cannot read: the message says why in the program's language, French by default, reason
# included. Before, the reader's reason ("its data stops before the end of the picture") came in
# English, and the PDF helper's ("Qt PDF cannot read it") still did.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

/usr/bin/convert -size 200x150 gradient:red-blue "BMP3:$E2E_OUTPUT/whole.bmp" || fail "ImageMagick could not make the BMP"
head -c 20000 "$E2E_OUTPUT/whole.bmp" >"$HOME/cut.bmp"
printf '%%PDF-1.4 and nothing else\n' >"$HOME/damaged.pdf"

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

# The PDF helper's reason crosses to the program as a code, put into French there.
activate "$palette"
before=$(app_windows)
xdotool key ctrl+shift+i
wait_new_dialog "$before" || fail "no open dialog after Ctrl+Shift+I"
choose_file "$dialog" "$HOME/damaged.pdf"
wait_new_dialog "$before" || fail "nothing told that the damaged PDF does not open"
told=$(message_text "$dialog")
note "told: $told"
echo "$told" | grep -qF "“damaged.pdf” ne peut pas être ouvert : le fichier est endommagé (Qt PDF ne peut pas le lire)." ||
  fail "the PDF's message is not wholly French: $told"
press_return_in "$dialog"
app_running || fail "the program ended"
exit 0
