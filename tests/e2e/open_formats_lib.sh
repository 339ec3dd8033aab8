# Opening picture files through Capture > Open (Ctrl+Shift+I) and the real file dialog, for the
# tests that source this after lib.sh.
# shellcheck shell=bash

# The first of the program's shown dialog windows that is not among those given (one id a line).
new_dialog() {
  wait_new_dialog "$1" || return 1
  echo "$dialog"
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
