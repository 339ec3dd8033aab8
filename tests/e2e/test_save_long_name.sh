#!/usr/bin/env bash
# Save As over a file whose name is 250 bytes long, near the file system's limit of 255: the
# capture replaces the file. Before, the temporary file beside it took the name and 7 bytes
# more, which the file system refused, and the save failed ("Erreur inconnue").
# shellcheck source=lib.sh
source "$E2E_LIB"

name="$(printf 'L%.0s' $(seq 246)).png"
[ "${#name}" = 250 ] || fail "the name is ${#name} bytes long"
target="$HOME/$name"
printf 'the old file\n' >"$target"

start_to_palette
take_capture
wait_capture_file_taken

before=$(app_windows)
activate "$capture"
xdotool key ctrl+shift+s
wait_new_dialog "$before" || fail "no save dialog after Ctrl+Shift+S"
note "save dialog: $dialog"
save_title=$(window_title "$dialog")
activate "$dialog"
xdotool type --delay 10 "$target"
sleep 0.3
xdotool key Return

# The file dialog's own replace question (whose title is the dialog's) is answered with "Oui"
# (its key o), the program's with its default button, which replaces; anything else that comes
# up is a failure, which the file's content then shows.
end=$(($EPOCHSECONDS + 60))
is_png() { [ "$(head -c 4 "$target" | od -An -c | tr -d ' ')" = '211PNG' ]; }
while [ "$EPOCHSECONDS" -lt "$end" ]; do
  is_png && break
  for w in $(app_windows | grep -vxF "$before" | grep -vx "$dialog" || true); do
    screenshot "question"
    note "answering $w ($(window_title "$w"))"
    activate "$w"
    if [ "$(window_title "$w")" = "$save_title" ]; then xdotool key o; else xdotool key Return; fi
    wait_for 10 gone "$w" || true
  done
  sleep 0.3
done
is_png || fail "the file was not replaced by the capture"
identify "$target" >/dev/null || fail "the saved file is not a picture"
others=$(find "$HOME" -maxdepth 1 -name '.vt*' 2>/dev/null || true)
[ -z "$others" ] || fail "the save left a temporary file: $others"
note "replaced: $(stat -c %s "$target") bytes"
[ -z "$(app_windows | grep -vxF "$before")" ] || fail "a message is still up after the save"
app_running || fail "the program ended"
exit 0
