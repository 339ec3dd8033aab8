#!/usr/bin/env bash
# An unsaved capture, then Capture > Open of a PDF on which the PDF library never ends: it is
# refused after its deadline with a message, and the capture is kept and saved whole.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=open_damaged_lib.sh
source "$(dirname "$E2E_LIB")/open_damaged_lib.sh"
open_damaged_files loop.pdf
exit 0
