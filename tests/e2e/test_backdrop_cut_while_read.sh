#!/usr/bin/env bash
# The stored backdrop ("Chemin Image Fond") cut short by another program while the start reads
# it: the program starts all the same, shows its palette, tells on standard error in its
# language that the file is damaged, and ends on SIGTERM. The same through the backdrop button
# and its real open dialog once running. Before, the reader mapped the file, and the pages past
# the new end ended the start with "Bus error", no palette shown.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=backdrop_lib.sh
source "$(dirname "$E2E_LIB")/backdrop_lib.sh"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=cut_lib.sh
source "$(dirname "$E2E_LIB")/cut_lib.sh"

readonly BACKDROP_AT='21 7' # BevButtImgFd, the backdrop button

picture="$HOME/backdrop.png"
/usr/bin/convert -size 600x400 xc: +noise Random -depth 8 "$E2E_OUTPUT/backdrop.png" || fail "ImageMagick made no picture"
cp "$E2E_OUTPUT/backdrop.png" "$picture"
store_backdrop "$picture"
program_with_cut "$picture"
told="vantrel: backdrop: “$picture” ne peut pas être ouvert : le fichier est endommagé (le fichier s’arrête avant la fin de son image)."
told_times() { [ "$(grep -cxF "$told" "$E2E_OUTPUT/vantrel.out" || true)" -ge "$1" ]; }

start_app
cut_when_read 1 2000
palette=$(wait_window "Vantrel" 60) || fail "no palette within 60 s after the backdrop was cut short"
wait_for 30 told_times 1 || fail "the damaged backdrop is not told in French: $(grep backdrop "$E2E_OUTPUT/vantrel.out" || true)"

note "the backdrop button"
cp "$E2E_OUTPUT/backdrop.png" "$picture"
find_veil || fail "no veil on the screen"
activate "$palette"
click_palette $BACKDROP_AT
dialog=$(other_window "$palette" "$veil")
[ -n "$dialog" ] || fail "the backdrop button opened no dialog"
choose_file "$dialog" "$picture"
cut_when_read 2 50000
wait_for 30 told_times 2 || fail "the backdrop cut short is not told: $(grep backdrop "$E2E_OUTPUT/vantrel.out" || true)"
app_running || fail "the program ended on the backdrop cut short"

signal_ours TERM "$app_pid"
wait_exit 30 || fail "the program still runs 30 s after SIGTERM"
exit 0
