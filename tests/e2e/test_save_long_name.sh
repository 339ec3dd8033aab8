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
choose_file "$dialog" "$target"

# The replace question (the file dialog's or the program's) is answered by its default button,
# which replaces; anything else that comes up is a failure.
end=$(($(date +%s) + 30))
while [ "$(date +%s)" -lt "$end" ]; do
  [ "$(head -c 4 "$target" | od -An -c | tr -d ' ')" = '211PNG' ] && break
  others=$(app_windows | grep -vxF "$before" || true)
  if [ -n "$others" ]; then
    w=$(echo "$others" | head -n 1)
    screenshot "question"
    note "answering $(window_title "$w") with Return"
    press_return_in "$w"
  fi
  sleep 0.3
done
head -c 4 "$target" | od -An -c | tr -d ' ' | grep -qx '211PNG' || fail "the file was not replaced by the capture"
identify "$target" >/dev/null || fail "the saved file is not a picture"
others=$(find "$HOME" -maxdepth 1 -name '.vt*' 2>/dev/null || true)
[ -z "$others" ] || fail "the save left a temporary file: $others"
note "replaced: $(stat -c %s "$target") bytes"
[ -z "$(app_windows | grep -vxF "$before")" ] || fail "a message is still up after the save"
app_running || fail "the program ended"
exit 0
