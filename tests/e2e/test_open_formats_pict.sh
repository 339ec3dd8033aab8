#!/usr/bin/env bash
# A PICT from elsewhere opened through Capture > Open (Ctrl+Shift+I) and the real file dialog
# opens at its size and resolution, and saved again as PNG it keeps both.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=open_formats_lib.sh
source "$(dirname "$E2E_LIB")/open_formats_lib.sh"

/usr/bin/convert -size 120x80 gradient:red-blue -units PixelsPerInch -density 144 "$HOME/sample.pict" ||
  fail "ImageMagick could not make the sample PICT"
start_to_palette
shown=$(app_windows)
open_through_dialog "$HOME/sample.pict"
# The capture window is titled as the palette; the veil, which may come back, has no title.
capture=$(wait_for 60 other_named '^Vantrel$' "$palette") || fail "no capture window after opening the PICT"
note "capture window: $capture"
wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
screenshot "pict-opened"
for w in $(app_windows); do
  [ "$w" = "$capture" ] || echo "$shown" | grep -qx "$w" || ! window_type "$w" | grep -q _DIALOG ||
    fail "a message came up for a good PICT"
done

# Saved as PNG (the default format) under the file's name, it keeps its pixels' size and its 144 dpi.
activate "$capture"
xdotool key ctrl+s
wait_for 30 test -f "$HOME/sample.png" || fail "Ctrl+S saved no sample.png"
# The file is whole once it has its name (written, then renamed).
info=$(identify -units PixelsPerInch -format '%w %h %x' "$HOME/sample.png") || fail "sample.png is not a picture"
note "saved sample.png: $info"
# PNG keeps dots per metre: 144 dpi reads back as 143.99.
read -r width height dpi <<<"$info"
[ "$width $height $(printf '%.0f' "$dpi")" = "120 80 144" ] ||
  fail "the reopened PICT was saved as $info, not 120 x 80 at 144 dpi"

activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q"
exit 0
