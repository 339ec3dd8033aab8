# Opening picture files through Capture > Open (Ctrl+Shift+I) and the real file dialog, for the
# tests that source this after lib.sh.
# shellcheck shell=bash

# The first of the program's shown dialog windows that is not among those given: the veil may
# come back meanwhile, as the palette is made active.
new_dialog() {
  local before=$1 w
  local end=$(($(date +%s) + 60))
  while [ "$(date +%s)" -lt "$end" ]; do
    for w in $(app_windows); do
      echo "$before" | grep -qx "$w" && continue
      window_type "$w" | grep -q _DIALOG && { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# Opens a file through the open command: types its path into the dialog and presses Return.
open_through_dialog() {
  local path=$1 dialog='' before
  activate "$palette"
  before=$(app_windows)
  xdotool key ctrl+shift+i
  dialog=$(new_dialog "$before") || true
  [ -n "$dialog" ] || fail "no open dialog after Ctrl+Shift+I"
  choose_file "$dialog" "$path"
}
