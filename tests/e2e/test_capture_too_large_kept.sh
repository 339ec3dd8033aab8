#!/usr/bin/env bash
# A capture larger than the capture window can take in memory (here 8192 x 4200 pixels at 16 bits
# a channel, 263 MiB once read, over its 256 MiB; a screen of 16384 x 4200 pixels gives the same):
# the window says that it cannot show it, and the tool's file, the only copy of the capture,
# stays in the capture folder, which the message names. Before, the file was deleted once the
# window had failed to read it.
#
# The screenshot tool here writes that picture, as the real tool would on such a screen: a
# private X server that large takes longer to start, at load, than the test runner waits.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

big="$E2E_SANDBOX/large capture.png"
/usr/bin/convert -size 8192x4200 xc:'#204060' "PNG64:$big" || fail "ImageMagick could not make the large picture"
program_with_tool "cp '$big' \"\$last\""

start_to_palette
capture_to_dialog "the program died taking the large capture" || fail "nothing told that the capture cannot be shown"
screenshot "told"
told=$(message_text "$dialog")
note "told: $told"
file=$(capture_files | head -n 1)
file=${file#* }
[ -n "$file" ] || fail "no capture file while the message is up"
press_return_in "$dialog"

# The palette comes back once the capture has been handed over.
wait_for 30 viewable "$palette" || fail "the palette did not come back"
[ -f "$file" ] || fail "the capture's file was deleted: $(ls "$HOME")"
cmp -s "$big" "$file" || fail "the kept file is not the capture"
echo "$told" | grep -qF "8192 x 4200" || fail "the message does not say why: $told"
echo "$told" | grep -qF "La capture est conservée dans le fichier “$file”." ||
  fail "the message does not say where the capture is: $told"

quit_from_palette "after the capture that could not be shown"
[ -f "$file" ] || fail "the quit deleted the capture's file"
exit 0
