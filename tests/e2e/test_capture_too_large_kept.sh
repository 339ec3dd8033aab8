#!/usr/bin/env bash
# e2e-screen: 16384x4200x24
# A capture of a screen larger than the capture window can take in memory (16384 x 4200 pixels
# at 4 bytes a pixel, over its 256 MiB): the window says that it cannot show it, and the tool's
# file, the only copy of the capture, stays in the capture folder, which the message names.
# Before, the file was deleted once the window had failed to read it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

# ImageMagick refuses a picture of this screen's width: no screenshots here.
screenshot() { note "no screenshot of a screen this wide ($1)"; }

start_to_palette
capture_to_dialog "the program died taking the large capture" || fail "nothing told that the capture cannot be shown"
told=$(message_text "$dialog")
note "told: $told"
file=$(capture_files | head -n 1)
file=${file#* }
[ -n "$file" ] || fail "no capture file while the message is up"
echo "$told" | grep -qF "16384 x 4200" || fail "the message does not say why: $told"
echo "$told" | grep -qF "La capture est conservée dans le fichier “$file”." || fail "the message does not say where the capture is: $told"
press_return_in "$dialog"

# The palette comes back once the capture has been handed over.
wait_for 30 viewable "$palette" || fail "the palette did not come back"
[ -f "$file" ] || fail "the capture's file was deleted: $(ls "$HOME")"
# Its size from the PNG header: width and height, 4 bytes each, from byte 16.
size=$(od -An -tu1 -j16 -N8 "$file" | awk '{ printf "%d x %d", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
[ "$size" = "16384 x 4200" ] || fail "the kept file is not the whole capture: $size"

quit_from_palette "after the capture that could not be shown"
[ -f "$file" ] || fail "the quit deleted the capture's file"
exit 0
