#!/usr/bin/env bash
# A capture named with 251 letters (with ".png", 255 bytes: the longest name the file system
# takes), unsaved when the program is ended by SIGTERM (a logout), while a file of that very name
# is already in the capture folder (an earlier save). The save at the end does not replace that
# file, and takes the next name shortened to fit, "<249 letters> 2.png" (255 bytes): the capture
# is there, and the earlier file keeps its bytes. Before, the next name was "<251 letters> 2.png",
# 257 bytes, which the system refused: "le nom est trop long", and "the unsaved capture could not
# be written anywhere and is lost".
# shellcheck source=lib.sh
source "$E2E_LIB"

out="$E2E_OUTPUT/vantrel.out"
name=$(printf 'a%.0s' $(seq 251))
shortened=$(printf 'a%.0s' $(seq 249))" 2.png"
printf 'an earlier save\n' >"$HOME/$name.png"
cp "$HOME/$name.png" "$E2E_OUTPUT/earlier.png"
start_to_palette
take_capture
wait_capture_file_taken
activate "$capture"
xdotool key ctrl+a
xdotool type --delay 5 "$name"
signal_ours TERM "$app_pid"
wait_exit 60 || fail "the program still runs 60 s after SIGTERM"
said=$(grep '^vantrel:' "$out" | sed 's/a\{20,\}/<a…>/g' | tr '\n' '|')
note "said: $said"
note "folder: $(ls -A "$HOME" | sed 's/a\{20,\}/<a…>/g' | tr '\n' ' ')"
grep -qxF "vantrel: the unsaved capture was saved as $HOME/$shortened" "$out" ||
  fail "the capture was not saved under the shortened name at the SIGTERM: $said"
[ "$(/usr/bin/identify -format '%m' "$HOME/$shortened")" = PNG ] || fail "the shortened name holds no capture"
cmp -s "$HOME/$name.png" "$E2E_OUTPUT/earlier.png" || fail "the earlier save was replaced"
exit 0
