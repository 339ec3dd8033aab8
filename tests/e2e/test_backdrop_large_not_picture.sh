#!/usr/bin/env bash
# The stored backdrop ("Chemin Image Fond") names a file of 1.5 GiB that is no picture but bears
# a picture's name: the program starts all the same, tells on standard error in its language
# that the file is larger than any picture it reads, and its peak memory stays under 200 MiB, far
# below the file. The same through the backdrop button and its real open dialog once running,
# and the palette answers the pointer meanwhile. Before, the start read the whole file into
# memory first, and only then found it damaged.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=backdrop_lib.sh
source "$(dirname "$E2E_LIB")/backdrop_lib.sh"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=large_files_lib.sh
source "$(dirname "$E2E_LIB")/large_files_lib.sh"

readonly BACKDROP_AT='21 7' # BevButtImgFd, the backdrop button

huge="$HOME/backdrop.png"
truncate -s 1536M "$huge"
store_backdrop "$huge"
told="vantrel: backdrop: “$huge” ne peut pas être ouvert : le fichier (1536 Mio) est plus grand qu’aucune image que Vantrel lit"
told_times() { [ "$(grep -cF "$told" "$E2E_OUTPUT/vantrel.out" || true)" -ge "$1" ]; }

# below_peak: the program's peak memory is under 200 MiB.
below_peak() {
  local peak
  peak=$(memory_kib "$app_pid" VmHWM)
  note "peak memory: $peak KiB"
  [ "$peak" -lt $((200 * 1024)) ] || fail "the program's peak memory reached $peak KiB on a backdrop that is no picture"
}

start_app
palette=$(wait_window "Vantrel" 60) || fail "no palette within 60 s"
wait_for 30 told_times 1 || fail "the large backdrop is not refused by its size: $(grep backdrop "$E2E_OUTPUT/vantrel.out" || true)"
below_peak

note "the backdrop button"
find_veil || fail "no veil on the screen"
activate "$palette"
click_palette $BACKDROP_AT
dialog=$(other_window "$palette" "$veil")
[ -n "$dialog" ] || fail "the backdrop button opened no dialog"
choose_file "$dialog" "$huge"
wait_for 30 told_times 2 || fail "the large backdrop chosen is not refused by its size: $(grep backdrop "$E2E_OUTPUT/vantrel.out" || true)"
below_peak
# The palette answers: the backdrop button opens its dialog again.
activate "$palette"
click_palette $BACKDROP_AT
dialog=$(other_window "$palette" "$veil")
[ -n "$dialog" ] || fail "the backdrop button opened no dialog after the refusal"
activate "$dialog"
xdotool key Escape
wait_for 30 gone "$dialog" || fail "the backdrop dialog did not close on Escape"

signal_ours TERM "$app_pid"
wait_exit 30 || fail "the program still runs 30 s after SIGTERM"
exit 0
