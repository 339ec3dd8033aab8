#!/usr/bin/env bash
# A file of 1.5 GiB that is no picture but bears a picture's name, opened through Capture > Open
# and its real dialog: it is refused by its size alone, at once, saying why; the program's peak memory stays under 200 MiB, far below the file, and the
# program answers the keyboard throughout. Before, every file opened as a picture was read whole
# into memory first (1.5 GiB more, on the thread that serves the windows), and only then found
# damaged.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=large_files_lib.sh
source "$(dirname "$E2E_LIB")/large_files_lib.sh"

mkdir -p "$HOME/pictures"
huge="$HOME/pictures/huge.png"
truncate -s 1536M "$huge"
refusal="“huge.png” ne peut pas être ouvert : le fichier (1536 Mio) est plus grand qu’aucune image que Vantrel lit"
limit_kib=$((200 * 1024))

start_to_palette
take_capture
save_capture
note "peak memory before: $(memory_kib "$app_pid" VmHWM) KiB"

note "Capture > Open"
activate "$capture"
xdotool key ctrl+shift+i
dialog_besides "the program ended before its open dialog" "$palette" "$capture"
choose_file "$dialog" "$huge"
dialog_besides "the program ended on the large file" "$palette" "$capture"
message=$dialog
# The refusal's text comes through the keyboard and the pointer: the program answers them.
told=$(message_text "$message")
note "told: $told"
peak=$(memory_kib "$app_pid" VmHWM)
note "peak memory after: $peak KiB"
[ "$peak" -lt "$limit_kib" ] || fail "the program's peak memory reached $peak KiB on opening a file that is no picture"
case "$told" in
"$refusal"*) ;;
*) fail "the large file is not refused by its size: $told" ;;
esac
press_return_in "$message" "the refusal did not close on Return"
viewable "$capture" || fail "the capture window is gone"

quit_from_palette "after the large file"
exit 0
