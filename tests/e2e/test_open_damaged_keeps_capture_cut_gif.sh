#!/usr/bin/env bash
# An unsaved capture, then Capture > Open of a GIF cut short: it is refused with a message, and
# the capture is kept and saved whole.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=open_damaged_lib.sh
source "$(dirname "$E2E_LIB")/open_damaged_lib.sh"
open_damaged_files cut.gif
exit 0
