#!/usr/bin/env bash
# A picture cut short by another program while the program reads it, over an unsaved capture:
# opened through Capture > Open and its real dialog, then dropped from another client. Each time
# the user agrees to replace the capture, the file is told as damaged, and the program and the
# capture live on; the capture is then saved whole. Before, the reader mapped the file, and the
# pages past the new end killed the program with SIGBUS, the capture with it.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"
# shellcheck source=cut_lib.sh
source "$(dirname "$E2E_LIB")/cut_lib.sh"

mkdir -p "$HOME/pictures"
picture="$HOME/pictures/photo.png"
# Noise: a PNG of about a megabyte, far past the bytes that are left of it.
/usr/bin/convert -size 600x400 xc: +noise Random -depth 8 "$E2E_OUTPUT/photo.png" || fail "ImageMagick made no picture"
cp "$E2E_OUTPUT/photo.png" "$picture"
program_with_cut "$picture"
damaged="“photo.png” ne peut pas être ouvert : le fichier est endommagé (le fichier s’arrête avant la fin de son image)."

# A dialog of the program other than the windows given, waited for up to 30 s; empty if none.
new_dialog() {
  wait_new_dialog "$(printf '%s\n' "$@")" "the program ended (cut short while read)" 30 || return 0
  echo "$dialog"
}

# told_damaged WINDOW...: the message that comes after the cut, beside the windows given, says
# the file is damaged, and closes on Return.
told_damaged() {
  local message told
  message=$(new_dialog "$@")
  app_running || fail "the program ended on the picture cut short while read"
  [ -n "$message" ] || fail "no message for the picture cut short while read"
  screenshot "message-$cut_step"
  told=$(message_text "$message")
  note "told: $told"
  [ "$told" = "$damaged" ] || fail "the picture cut short is not told as damaged: $told"
  press_return_in "$message"
  viewable "$capture" || fail "the capture window is gone"
}

start_to_palette
take_capture
wait_capture_file_taken

note "Capture > Open"
cut_step=open
activate "$capture"
xdotool key ctrl+shift+i
question=$(new_dialog "$palette" "$capture")
[ -n "$question" ] || fail "Ctrl+Shift+I over an unsaved capture asked no question"
press_return_in "$question" "the question did not close on Return" # "Remplacer", the default
dialog=$(new_dialog "$palette" "$capture")
[ -n "$dialog" ] || fail "no open dialog after agreeing to replace the capture"
choose_file "$dialog" "$picture"
cut_when_read 1 2000
told_damaged "$palette" "$capture"

note "dropped"
cut_step=drop
cp "$E2E_OUTPUT/photo.png" "$picture"
start_drag_source 10 700 "$picture"
client_area "$capture"
drag_file_to $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
[ "$drag_answer" = accept ] || fail "the capture window refused to take the dragged picture"
question=$(new_dialog "$palette" "$capture")
[ -n "$question" ] || fail "the drop over an unsaved capture asked no question"
press_return_in "$question" "the question did not close on Return"
cut_when_read 2 100000
told_damaged "$palette" "$capture"
stop_drag_source

# The capture is still there, unsaved, and saves whole.
save_capture
size=$(identify -format '%w %h' "$saved") || fail "the saved capture is not a picture"
[ "$size" = "1280 800" ] || fail "the capture saved after the cut pictures is $size, not the screen's 1280 800"
exit 0
