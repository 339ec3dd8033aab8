#!/usr/bin/env bash
# A picture opened over a capture that is not saved, through Capture > Open and its real dialog,
# then dropped from another client, while another program may cut the file short at any moment
# after the program has read it (an editor saving in place, a download started again): the file
# is read once, and the picture read is the one shown, whole. Before, it was read once to try it,
# then again after the capture had been given up: a file cut between the two was told as
# damaged, and the window was left empty, the capture gone without its question.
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
# Noise: a PNG of about a megabyte, far past the bytes that a cut leaves of it.
/usr/bin/convert -size 600x400 xc: +noise Random -depth 8 "$E2E_OUTPUT/photo.png" || fail "ImageMagick made no picture"
cp "$E2E_OUTPUT/photo.png" "$picture"
program_with_cut "$picture"

# saved_or_read NAME N: NAME.png is saved, or the reader has reached the file for the Nth time.
saved_or_read() { test -s "$HOME/$1.png" || test -e "$cut_signals/reading.$2"; }

# shows_whole N NAME: the reader holds the file at its Nth read: it goes on with the file whole,
# and the file is cut short as soon as anything reads it again. Ctrl+S must then save the
# picture whole under NAME, with no message about the file.
shows_whole() {
  local read=$1 name=$2 before differ
  cut_when_read "$read" "$(stat -c %s "$picture")"
  before=$(app_windows)
  activate "$capture"
  xdotool key ctrl+s
  wait_for 60 saved_or_read "$name" $((read + 1)) ||
    fail "Ctrl+S after the open saved no $name.png within 60 s"
  if [ -e "$cut_signals/reading.$((read + 1))" ]; then
    cut_when_read $((read + 1)) 2000
    wait_new_dialog "$before" "the program ended on the file cut short" 30 || true
    screenshot "read-again-$name"
    fail "the file was read again after the capture was given up, and told as $(message_text "$dialog" 2>/dev/null || echo nothing)"
  fi
  app_running || fail "the program ended on the open"
  differ=$(/usr/bin/compare -metric AE "$E2E_OUTPUT/photo.png" "$HOME/$name.png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "$name.png is not the picture opened ($differ pixels differ)"
  [ -z "$(app_windows | grep -vxF "$before" || true)" ] || fail "a window came up on the open of $name"
  note "$name.png is the picture opened, read once"
}

start_to_palette
take_capture
wait_capture_file_taken

note "Capture > Open"
activate "$capture"
xdotool key ctrl+shift+i
wait_new_dialog "$(printf '%s\n' "$palette" "$capture")" "the program ended" 30 ||
  fail "Ctrl+Shift+I over an unsaved capture asked no question"
press_return_in "$dialog" "the question did not close on Return" # "Remplacer", the default
wait_new_dialog "$(printf '%s\n' "$palette" "$capture")" "the program ended" 30 ||
  fail "no open dialog after agreeing to replace the capture"
choose_file "$dialog" "$picture"
shows_whole 1 photo

note "dropped"
take_capture
wait_capture_file_taken
rm "$HOME/photo.png"
start_drag_source 10 700 "$picture"
client_area "$capture"
drag_file_to $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
[ "$drag_answer" = accept ] || fail "the capture window refused to take the dragged picture"
wait_new_dialog "$(printf '%s\n' "$palette" "$capture")" "the program ended" 30 ||
  fail "the drop over an unsaved capture asked no question"
press_return_in "$dialog" "the question did not close on Return"
shows_whole 2 photo
stop_drag_source

quit_from_palette "after the opened pictures"
exit 0
