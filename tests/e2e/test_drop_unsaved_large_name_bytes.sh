#!/usr/bin/env bash
# A file far larger than any picture, under a name in Latin-1 bytes that the program's file
# names cannot spell, dropped over a capture that is not saved, while the program's own memory
# is bounded below the file's size (the machine's is not touched; the file is sparse). The
# question about the capture comes first; then the refusal says why; the program lives on and
# the capture stays, unsaved, and saves whole. Before, the file was copied whole into memory
# before anything was asked, and the program ended on the lack of memory, the capture with it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"
# shellcheck source=large_files_lib.sh
source "$(dirname "$E2E_LIB")/large_files_lib.sh"

mkdir -p "$HOME/pictures"
# 4 GiB of nothing on disk, with a PNG's signature.
large="$HOME/pictures/"$'\xe9norme'.png
printf '\211PNG\r\n\032\n' >"$large"
truncate -s 4G "$large"
# 3 GiB of address space: room for the program, not for the file.
program_with_memory_limit $((3 * 1024 * 1024))

question_text="L’image capturée n’a pas été sauvegardée."
refusal="“"$'\xef\xbf\xbd'"norme.png” ne peut pas être ouvert : le fichier (4096 Mio) est plus grand qu’aucune image que Vantrel lit"

start_to_palette
note "address space of the program: $(memory_kib "$app_pid" VmSize) KiB of $((3 * 1024 * 1024)) KiB"
take_capture
wait_capture_file_taken

start_drag_source -list "file://$HOME/pictures/%E9norme.png"$'\r\n' 10 700
client_area "$capture"
drag_file_to $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
[ "$drag_answer" = accept ] || fail "the capture window refused to take the dragged file"

dialog_besides "the program ended on the drop, before its question" "$palette" "$capture"
question=$dialog
screenshot question
told=$(message_text "$question")
note "first: $told"
[ "$told" = "$question_text" ] || fail "the first dialog after the drop is not the question about the capture: $told"
wait_drop_finished 30 || fail "the drop is not finished while its question waits"
press_return_in "$question" "the question did not close on Return" # "Remplacer"

dialog_besides "the program ended after the question" "$palette" "$capture" "$question"
message=$dialog
screenshot refusal
told=$(message_text "$message")
note "then: $told"
case "$told" in
"$refusal"*) ;;
*) fail "the refusal does not say the file is too large: $told" ;;
esac
press_return_in "$message" "the refusal did not close on Return"
app_running || fail "the program ended after the refusal"
stop_drag_source
viewable "$capture" || fail "the capture window is gone"

# The capture is still there and unsaved: Ctrl+S saves it whole.
save_capture
size=$(identify -format '%w %h' "$saved") || fail "the saved capture is not a picture"
[ "$size" = "1280 800" ] || fail "the capture saved after the refusal is $size, not the screen's 1280 800"
quit_from_palette
exit 0
