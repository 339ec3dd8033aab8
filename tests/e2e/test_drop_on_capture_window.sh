#!/usr/bin/env bash
# A PNG dragged from another program and dropped on the capture window opens there: a capture,
# saved, then the drop from a drag source of the tests' own through the real pointer. The source
# hears the window accept the drag and the drop, and the picture, saved with Ctrl+S under the
# name that the drop put in the name field, has the dropped file's pixels.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"

mkdir -p "$HOME/pictures"
/usr/bin/convert -size 240x160 gradient:'#10E0A0'-'#E01060' -type TrueColor -depth 8 "$HOME/pictures/dropped.png" ||
  fail "ImageMagick could not make the picture to drop"

start_to_palette
take_capture
save_capture
note "the capture is saved as $(basename "$saved")"

drop_on_capture 10 700 "$HOME/pictures/dropped.png"
app_running || fail "the program ended on the drop"
screenshot "dropped"

activate "$capture"
xdotool key ctrl+s
wait_for 30 test -s "$HOME/dropped.png" || fail "Ctrl+S after the drop saved no dropped.png"
wait_for 10 identify "$HOME/dropped.png" >/dev/null 2>&1 || fail "dropped.png is not a picture"
cp "$HOME/dropped.png" "$E2E_OUTPUT/saved.png"
differ=$(/usr/bin/compare -metric AE "$HOME/pictures/dropped.png" "$HOME/dropped.png" null: 2>&1) || true
note "pixels that differ from the dropped file: $differ"
[ "$differ" = 0 ] || fail "the saved picture is not the dropped one ($differ pixels differ; $(identify -format '%wx%h' "$HOME/dropped.png"))"

quit_from_palette
exit 0
