#!/usr/bin/env bash
# A dropped picture under a long name in Latin-1 bytes (116 letters and ".png", 120 bytes): the
# name that the program's file names spell for it takes three bytes for each of those letters,
# more than a file name may hold, and the picture opens all the same, under that name cut short
# before its extension. Before, the copy under the spelled name could not be made and the drop
# was refused ("le nom est trop long").
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"

mkdir -p "$HOME/pictures"
latin=$(printf '\xe9%.0s' $(seq 116))
escaped=$(printf '%%E9%.0s' $(seq 116))
# 83 replacement characters and ".png": 253 bytes, the longest that fits a name.
spelled=$(printf '\xef\xbf\xbd%.0s' $(seq 83))
/usr/bin/convert -size 200x120 gradient:'#F0C020-#2030C0' -type TrueColor -depth 8 "$HOME/pictures/$latin.png" ||
  fail "ImageMagick made no picture"

start_to_palette
take_capture
save_capture

before=$(app_windows)
drop_on_capture -list "file://$HOME/pictures/$escaped.png"$'\r\n' 10 700
saves_as "$spelled" "$HOME/pictures/$latin.png"
[ -z "$(app_windows | grep -vxF "$before" || true)" ] || fail "a window came up on the drop of the long name"
quit_from_palette
exit 0
