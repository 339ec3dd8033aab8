#!/usr/bin/env bash
# The user's home is named with a byte that is no UTF-8 (h\xe9, Latin-1), and beside it stands a
# folder h\xef\xbf\xbd (the bytes of U+FFFD, what that byte becomes when the name is taken as
# text). The program keeps its folders as text, so the home cannot be its capture folder: a
# capture (Ctrl+Z) brings the notice that no folder can take captures, and nothing is written
# into either folder. Before, the capture and its Ctrl+S went into the other folder
# h\xef\xbf\xbd.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

home="$E2E_SANDBOX/h"$'\xe9'
other="$E2E_SANDBOX/h"$'\xef\xbf\xbd'
mkdir -p "$home" "$other"
cp -a "$HOME/." "$home/"
export HOME=$home
cd "$HOME" || fail "no home"
# What each folder holds, but the session bus's own files (written by the bus library under the
# home's own bytes).
listed() {
  { find "$home" -mindepth 1 -path "$home/.dbus" -prune -o -printf 'home: %P\n'
    find "$other" -mindepth 1 -printf 'other: %P\n'; } | LC_ALL=C sort
}
before_start=$(listed)

written_nowhere() {
  local now
  now=$(listed)
  [ "$now" = "$before_start" ] || fail "files were written: $(diff <(echo "$before_start") <(echo "$now") | tr '\n' ' ')"
  [ -z "$(ls -A "$other")" ] || fail "files were written into the other folder h\\xef\\xbf\\xbd: $(ls -Ab "$other" | tr '\n' ' ')"
}

# Every message the program shows by itself as it starts is read and closed.
start_dialog() {
  local w
  for w in $(app_windows | grep -vx "$palette"); do
    window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { echo "$w"; return 0; }
  done
  return 0
}
start_to_palette
while w=$(start_dialog) && [ -n "$w" ]; do
  text=$(message_text "$w")
  note "at the start: $(tr '\n' '|' <<<"$text")"
  press_return_in "$w"
done

# Ctrl+Z brings the notice, or (the unmended program's) a capture written somewhere.
activate "$palette"
before=$(app_windows)
xdotool key ctrl+z
dialog=''
notice_or_written() {
  local w
  app_running || fail "the program died on Ctrl+Z"
  for w in $(app_windows | grep -vxF "$before"); do
    window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { dialog=$w; return 0; }
  done
  capture=$(other_named '^Vantrel$' "$palette" || true)
  [ -n "$capture" ]
}
wait_for 60 notice_or_written || fail "neither a notice nor a capture 60 s after Ctrl+Z"
if [ -z "$dialog" ]; then
  # The unmended program took the capture: its Ctrl+S shows where it goes.
  note "a capture window came instead of the notice"
  activate "$capture"
  xdotool key ctrl+a
  xdotool type --delay 10 saved
  xdotool key ctrl+s
  wait_for 60 eval '[ -n "$(find "$home" "$other" -name saved.png)" ]' || note "Ctrl+S wrote no saved.png"
  written_nowhere
  fail "no notice that the home cannot take captures"
fi
told=$(message_text "$dialog")
note "told: $(tr '\n' '|' <<<"$told")"
[[ $told == *"unable to set the default folder for Capture"* ]] || fail "the notice is not about the capture folder: $told"
press_return_in "$dialog"
note "windows after the notice: $(app_windows | tr '\n' ' ')"
written_nowhere
exit 0
