#!/usr/bin/env bash
# Files dragged from another program and dropped on the capture window while it holds a capture
# that is not saved, through the real pointer from the tests' own drag source. A damaged PNG: the
# question, then a message that says why, and the capture stays. A file that is no picture: the
# drop notice, and the capture stays. A good PNG: the question, then the picture opens. Each
# time the drag source hears the drop finished once the window has done with it, and the
# program answers the pointer and the keyboard throughout.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=xdnd_lib.sh
source "$(dirname "$E2E_LIB")/xdnd_lib.sh"

mkdir -p "$HOME/pictures"
/usr/bin/convert -size 240x160 gradient:'#10E0A0'-'#E01060' -type TrueColor -depth 8 "$HOME/pictures/good.png" ||
  fail "ImageMagick could not make the picture to drop"
printf '\211PNG\r\n\032\n but nothing after' >"$HOME/pictures/broken.png"
printf 'not a picture\n' >"$HOME/pictures/notes.txt"

# A dialog of the program other than the windows given, waited for up to 30 s; empty if none.
new_dialog() {
  local w
  local end=$(($EPOCHSECONDS + 30))
  while [ "$EPOCHSECONDS" -lt "$end" ] && app_running; do
    for w in $(app_windows); do
      printf '%s\n' "$@" | grep -qx "$w" && continue
      window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 0
}

# Answers the dialog given with Return and waits for it to close.
answer() {
  note "answering $1 ($(window_title "$1")) with Return"
  activate "$1"
  xdotool key Return
  wait_for 30 gone "$1" || fail "the dialog $1 did not close on Return"
}

# Drops FILE on the capture window and answers each dialog in turn with Return; DIALOGS is how
# many come up (the question, then a message).
drop_and_answer() {
  local file=$1 dialogs=$2 X Y WIDTH HEIGHT shown dialog i
  start_drag_source 10 700 "$file"
  client_area "$capture"
  drag_file_to $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
  [ "$drag_answer" = accept ] || fail "the capture window refused to take the dragged $(basename "$file")"
  shown=("$palette" "$capture")
  for i in $(seq "$dialogs"); do
    dialog=$(new_dialog "${shown[@]}")
    [ -n "$dialog" ] || fail "dialog $i of $dialogs did not come up for $(basename "$file")"
    screenshot "$(basename "$file")-dialog-$i"
    if [ "$i" = 1 ]; then
      # The drop is over once the file list is taken: the source is not held until the user
      # has read and answered what follows.
      wait_drop_finished 30 || fail "the drop of $(basename "$file") is not finished while its first dialog waits for an answer"
      note "$(basename "$file"): $drag_end, the dialog still up"
      [ "$drag_end" = "finished accept" ] || fail "the capture window ended the drop of $(basename "$file") with \"$drag_end\""
      viewable "$dialog" || fail "the dialog for $(basename "$file") went away by itself"
    fi
    answer "$dialog"
    shown+=("$dialog")
  done
  app_running || fail "the program ended on the drop of $(basename "$file")"
  stop_drag_source
}

start_to_palette
take_capture
wait_capture_file_taken

drop_and_answer "$HOME/pictures/broken.png" 2
drop_and_answer "$HOME/pictures/notes.txt" 1

# The capture is still there and unsaved: Ctrl+S saves it whole.
save_capture
size=$(identify -format '%w %h' "$saved") || fail "the saved capture is not a picture"
[ "$size" = "1280 800" ] || fail "the capture saved after the refused drops is $size, not the screen's 1280 800"

# Unsaved again after a further capture: a good PNG asks first, then opens.
take_capture
wait_capture_file_taken
drop_and_answer "$HOME/pictures/good.png" 1
activate "$capture"
xdotool key ctrl+s
wait_for 30 test -s "$HOME/good.png" || fail "Ctrl+S after the drop saved no good.png"
wait_for 10 identify "$HOME/good.png" >/dev/null 2>&1 || fail "good.png is not a picture"
differ=$(/usr/bin/compare -metric AE "$HOME/pictures/good.png" "$HOME/good.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "the picture saved after the drop is not the dropped one ($differ pixels differ)"

quit_from_palette
exit 0
