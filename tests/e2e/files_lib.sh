# Helpers of the tests of captures, files and messages.
# shellcheck shell=bash

# The text of a message box of the program: Ctrl+C in a Qt message box copies its title, text
# and buttons to the clipboard, which is read back once the program has taken it over from a
# marker put there first. Fails when nothing comes within 15 s.
message_text() {
  local box=$1 marker="no text copied yet $$" text=''
  printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  for _ in $(seq 75); do
    xdotool key ctrl+c
    text=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$text" ] && [ "$text" != "$marker" ] && { printf '%s\n' "$text"; return 0; }
    sleep 0.2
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
