# Helpers of the tests of captures, files and messages.
# shellcheck shell=bash

# The text of a message box of the program: its text is selectable, so a click on it, Ctrl+A and
# Ctrl+C copy it to the clipboard, which is read back once the program has taken it over from a
# marker put there first. Fails when nothing comes within 15 s.
message_text() {
  local box=$1 marker="no text copied yet $$" text='' width
  printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
  width=$(xwininfo -id "$box" | awk '/^  Width:/ {print $NF}')
  activate "$box"
  for _ in $(seq 30); do
    # The text's first line, right of where a message's icon stands.
    xdotool mousemove --window "$box" $((width / 2)) 24 click 1
    xdotool key ctrl+a ctrl+c
    text=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$text" ] && [ "$text" != "$marker" ] && { printf '%s\n' "$text"; return 0; }
    sleep 0.5
  done
  fail "the message box $box gave no text to the clipboard"
}

# The first shown window of the program, other than those listed in $1, that comes within 30 s;
# sets window to its id.
wait_other_window() {
  local before=$1 w
  window=''
  for _ in $(seq 150); do
    for w in $(app_windows | grep -vxF "$before"); do window=$w; return 0; done
    app_running || fail "the program ended"
    sleep 0.2
  done
  return 1
}

# Runs the program from a folder of its own, where it finds as its screenshot tool a script with
# the body given (sh; "$last" is the file the program asks for). Sets VANTREL_BIN.
program_with_tool() {
  local folder="$E2E_SANDBOX/program"
  mkdir -p "$folder"
  cp "$VANTREL_BIN" "$folder/vantrel"
  { printf '#!/bin/sh\nfor last; do :; done\n'; printf '%s\n' "$1"; } >"$folder/screencapture"
  chmod +x "$folder/screencapture"
  VANTREL_BIN="$folder/vantrel"
}
