#!/usr/bin/env bash
# Two copies of the program of one user, in one session, each with an unsaved capture named
# "same", end together: once by one Die of the session manager (a logout that lets nobody be
# asked), once by one SIGTERM to both (as a logout or `kill` sends it). Each saves its capture
# unasked under the first free name, and neither replaces a file: two PNG files, and each copy's
# "the unsaved capture was saved as …" names a file of its own that is there. Before, both picked
# same.png and the later rename replaced the other's capture: two lines named one file.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=scripted_session_lib.sh
source "$(dirname "$E2E_LIB")/scripted_session_lib.sh"

pid_a='' pid_b=''
stop_all() {
  stop_ours "$pid_a" "$pid_b"
  stop_scripted_manager
  return 0
}
trap stop_all EXIT

# Each copy writes into an output of its own.
copy_out=''
start_app() {
  "$VANTREL_BIN" "$@" >"$copy_out" 2>&1 &
  app_pid=$!
  note "started vantrel, pid $app_pid"
}

# start_copy NAME: a copy with a capture on screen, its name field set to "same"; sets pid_NAME.
start_copy() {
  copy_out="$E2E_OUTPUT/vantrel-$1-$round.out"
  app_pid=''
  start_to_palette
  take_capture
  wait_capture_file_taken
  activate "$capture"
  xdotool key ctrl+a
  xdotool type --delay 10 same
  printf -v "pid_$1" '%s' "$app_pid"
}

both_ended() { ! ours "$pid_a" && ! ours "$pid_b"; }

# Two files, each a PNG, and each copy's line names its own one.
check_saves() {
  local files line_a line_b
  files=$(find "$HOME" -maxdepth 1 -name 'same*.png' | sort)
  note "files: $(tr '\n' '|' <<<"$files")"
  line_a=$(sed -n 's/^vantrel: the unsaved capture was saved as //p' "$E2E_OUTPUT/vantrel-a-$round.out")
  line_b=$(sed -n 's/^vantrel: the unsaved capture was saved as //p' "$E2E_OUTPUT/vantrel-b-$round.out")
  note "saved as: $line_a | $line_b"
  [ "$(grep -c . <<<"$files")" = 2 ] || fail "$1: not two files but: $(tr '\n' ' ' <<<"$files")"
  [ -n "$line_a" ] && [ -n "$line_b" ] || fail "$1: a copy did not tell where its capture went: $line_a | $line_b"
  [ "$line_a" != "$line_b" ] || fail "$1: both copies say their capture was saved as $line_a"
  local line
  for line in "$line_a" "$line_b"; do
    [ -f "$line" ] || fail "$1: no file $line"
    [ "$(/usr/bin/identify -format '%m' "$line")" = PNG ] || fail "$1: $line is no PNG capture"
  done
  mkdir -p "$E2E_OUTPUT/$1"
  mv $files "$E2E_OUTPUT/$1/" 2>/dev/null || mv "$HOME"/same*.png "$E2E_OUTPUT/$1/"
}

round=die
note "ended by one Die of the session manager"
start_scripted_manager
start_copy a
start_copy b
wait_scripted_heard "1 registered"
# A logout that lets nobody be asked: both save, then one Die to both.
tell_manager save all 1 none 0
wait_scripted_heard "0 save-done"
wait_scripted_heard "1 save-done"
tell_manager die all
wait_for 60 both_ended || fail "a copy still runs 60 s after Die: $(scripted_log)"
check_saves die
stop_scripted_manager
unset SESSION_MANAGER

round=term
note "ended by one SIGTERM to both"
start_copy a
start_copy b
ours "$pid_a" && ours "$pid_b" || fail "a copy ended before the SIGTERM to both"
kill -TERM "$pid_a" "$pid_b"
wait_for 60 both_ended || fail "a copy still runs 60 s after SIGTERM"
check_saves term
exit 0
