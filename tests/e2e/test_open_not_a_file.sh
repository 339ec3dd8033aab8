#!/usr/bin/env bash
# Capture > Choisir Fichier… on what is no file: a named pipe, and a link named zero.png to
# /dev/zero. Each is refused at once with its reason in French, and the program goes on. Before,
# the pipe held the program in open() for good, and /dev/zero was read without end.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

mkfifo "$HOME/pipe.png"
ln -s /dev/zero "$HOME/zero.png"

start_to_palette
for case in "pipe.png|c’est un tube nommé, pas un fichier ordinaire" "zero.png|c’est un périphérique, pas un fichier ordinaire"; do
  name=${case%%|*} reason=${case#*|}
  note "opening $name"
  activate "$palette"
  before=$(app_windows)
  xdotool key ctrl+shift+i
  wait_new_dialog "$before" || fail "no open dialog after Ctrl+Shift+I"
  choose_file "$dialog" "$HOME/$name"
  wait_new_dialog "$before" "the program died on $name" || fail "nothing told that $name does not open: the program hangs on it"
  told=$(message_text "$dialog")
  note "told: $told"
  echo "$told" | grep -qF "“$name” ne peut pas être ouvert : le fichier ne peut pas être lu ($reason)." ||
    fail "the message on $name is not the French reason: $told"
  press_return_in "$dialog"
done
app_running || fail "the program ended"
exit 0
