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
# shellcheck source=refused_save_lib.sh
source "$(dirname "$E2E_LIB")/refused_save_lib.sh"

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
for case in "piped|it is a named pipe|IsNamedPipe" "noded|it is a device|IsDevice"; do
  IFS='|' read -r name words code <<<"$case"
  tool_refuses "$name" "$words, not a regular file" "$code" left_as_they_were
done

start_to_palette
take_capture
wait_capture_file_taken
for case in "piped|c’est un tube nommé, pas un fichier ordinaire" "noded|c’est un périphérique, pas un fichier ordinaire"; do
  refused_save "${case%%|*}" "${case#*|}" left_as_they_were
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
