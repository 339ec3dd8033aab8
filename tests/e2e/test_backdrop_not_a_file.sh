#!/usr/bin/env bash
# The stored backdrop ("Chemin Image Fond") names a named pipe: the program starts all the same,
# shows its palette, tells on standard error in its language why there is no backdrop, and ends
# on SIGTERM. Before, the start waited for ever on the pipe, and no signal ended it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=backdrop_lib.sh
source "$(dirname "$E2E_LIB")/backdrop_lib.sh"

pipe="$HOME/backdrop.png"
mkfifo "$pipe"
store_backdrop "$pipe"

start_app
palette=$(wait_window "Vantrel" 60) || fail "no palette within 60 s: the start waits on the named pipe"
told() { grep -qF "vantrel: backdrop: “$pipe” ne peut pas être ouvert : le fichier ne peut pas être lu (c’est un tube nommé, pas un fichier ordinaire)." "$E2E_OUTPUT/vantrel.out"; }
wait_for 30 told || fail "the refused backdrop is not told in French: $(grep backdrop "$E2E_OUTPUT/vantrel.out" || true)"
[ -p "$pipe" ] || fail "the named pipe is gone"

signal_ours TERM "$app_pid"
wait_exit 30 || fail "the program still runs 30 s after SIGTERM"
exit 0
