#!/usr/bin/env bash
# A save under a name that is a link, through another link, to a named pipe or a device node in
# another folder (both made here): refused at once with its reason, no replace question, the pipe
# or the node and the links left as they are, the capture still unsaved. The screenshot command
# refuses such a name the same way. Before, the replace question named the link, and the save
# then put the PNG in the place of the pipe or the node, in the other folder.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

elsewhere="$HOME/elsewhere"
mkdir -p "$elsewhere"
mkfifo "$elsewhere/pipe"
# A character device with the numbers of the null device, made in the test's own folder.
mknod "$elsewhere/node" c 1 3 || fail "cannot make a device node (the tests run as root)"
ln -s pipe "$elsewhere/to-pipe"
ln -s node "$elsewhere/to-node"
ln -s "$elsewhere/to-pipe" "$HOME/piped.png"
ln -s "$elsewhere/to-node" "$HOME/noded.png"

# left_as_they_were: the pipe, the node and every link are still there, and nothing else.
left_as_they_were() {
  [ -p "$elsewhere/pipe" ] || fail "the named pipe was replaced: $(ls -l "$elsewhere")"
  [ -c "$elsewhere/node" ] || fail "the device node was replaced: $(ls -l "$elsewhere")"
  local link
  for link in "$elsewhere/to-pipe" "$elsewhere/to-node" "$HOME/piped.png" "$HOME/noded.png"; do
    [ -L "$link" ] || fail "$link is no longer a link"
  done
  [ "$(ls -A "$elsewhere" | tr '\n' ' ')" = "node pipe to-node to-pipe " ] ||
    fail "the other folder holds $(ls -A "$elsewhere" | tr '\n' ' ')"
  [ -z "$(find "$HOME" -maxdepth 1 -name '.vt*')" ] || fail "a temporary file was left: $(find "$HOME" -maxdepth 1 -name '.vt*')"
}

note "the screenshot command"
tool=$(dirname "$VANTREL_BIN")/screencapture
for case in "piped|it is a named pipe|IsNamedPipe" "noded|it is a device|IsDevice"; do
  IFS='|' read -r name words code <<<"$case"
  status=0
  said=$("$tool" -x "$HOME/$name.png" 2>&1 >/dev/null) || status=$?
  note "$name.png: status $status, said: $(tr '\n' '|' <<<"$said")"
  [ "$status" = 3 ] || fail "the tool ended with status $status on $name.png"
  grep -qxF "screencapture: cannot write $HOME/$name.png: $words, not a regular file" <<<"$said" ||
    fail "the tool did not say why it refused $name.png: $said"
  grep -qxF "screencapture: reason $code" <<<"$said" || fail "no reason line for $name.png: $said"
  left_as_they_were
done

# The text of the line of a message box at height Y, copied as message_text does, once; empty
# when nothing selectable lies there.
line_at() {
  local marker="nothing copied $$" text width
  printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
  width=$(xwininfo -id "$1" | awk '/^  Width:/ {print $NF}')
  xdotool mousemove --window "$1" $((width / 2)) "$2" click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  text=$(xclip -selection clipboard -o 2>/dev/null || true)
  [ "$text" != "$marker" ] && printf '%s\n' "$text"
  return 0
}

start_to_palette
take_capture
wait_capture_file_taken
for case in "piped|c’est un tube nommé, pas un fichier ordinaire" "noded|c’est un périphérique, pas un fichier ordinaire"; do
  name=${case%%|*} reason=${case#*|}
  note "saving as $name"
  activate "$capture"
  # The name field holds the keyboard focus after a capture.
  xdotool key ctrl+a
  xdotool type --delay 10 "$name"
  before=$(app_windows)
  xdotool key ctrl+s
  wait_new_dialog "$before" "the program died on the save as $name" || fail "nothing told that $name.png was not written"
  told=$(message_text "$dialog")
  note "told: $told"
  if [[ $told == *existe* ]]; then
    # The replace question of the unmended program: answered, it replaced the pipe or the node.
    press_return_in "$dialog"
    sleep 2
    left_as_they_were
    fail "the save asked to replace $name.png: $told"
  fi
  [ "$told" = "L’image n’a pas pu être enregistrée ; le fichier déjà présent sous ce nom reste tel quel." ] ||
    fail "the save as $name is not refused as a file that stays: $told"
  # The explanation under it: the name and the reason.
  height=$(xwininfo -id "$dialog" | awk '/^  Height:/ {print $NF}')
  explained=''
  for y in $(seq 40 8 $((height - 40))); do
    explained=$(line_at "$dialog" "$y")
    [[ $explained == *"$HOME/$name.png"* ]] && break
  done
  note "explained: $(tr '\n' '|' <<<"$explained")"
  [ "$explained" = "$HOME/$name.png"$'\n'"$reason" ] || fail "the reason for $name.png is not told: $explained"
  press_return_in "$dialog" "the message on $name.png did not close"
  left_as_they_were
done
app_running || fail "the program ended"

# The capture is still unsaved: quitting asks about it.
activate "$palette"
before=$(app_windows)
xdotool key ctrl+q
wait_new_dialog "$before" "the program quit without asking about the unsaved capture" 30 ||
  fail "no question about the unsaved capture"
note "asked before quitting: $(message_text "$dialog")"
exit 0
