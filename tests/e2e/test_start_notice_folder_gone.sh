#!/usr/bin/env bash
# The stored capture folder has gone: the start-up says so, and once the notice is answered with
# Ok the palette and the preferences window work at once.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=start_notice_lib.sh
source "$(dirname "$E2E_LIB")/start_notice_lib.sh"

alive_after_notice "folder-gone" "Chemin DossImgCapt :@: $(colon "$HOME/gone"):"
exit 0
