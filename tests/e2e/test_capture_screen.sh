#!/usr/bin/env bash
# A capture from end to end: Capture > Screen (Ctrl+Z) runs the screenshot command, the capture
# window shows the picture, Ctrl+S saves it as PNG into the capture folder (the home folder
# here, which has no Desktop), and the program still quits cleanly.
# shellcheck source=lib.sh
source "$E2E_LIB"

start_to_palette
# The capture window comes up with the new picture.
take_capture
# The capture file itself is deleted once loaded: nothing is left in the folder yet.
wait_capture_file_taken
screenshot "captured"

save_capture
cp "$saved" "$E2E_OUTPUT/saved.png"
size=$(identify -format '%w %h' "$saved") || fail "the saved file is not a picture"
note "saved $(basename "$saved"): $size"
[ "$size" = "1280 800" ] || fail "the saved picture is $size, not the screen's 1280 800"

quit_from_palette
exit 0
