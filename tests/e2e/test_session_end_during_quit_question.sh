#!/usr/bin/env bash
# Ctrl+Q asks about the unsaved capture, and while that question is up the session ends under a
# session manager that lets nobody be asked: the capture is saved into the capture folder, the
# question goes, and the program ends through its quit sequence. (A signal asks nothing: it
# saves the capture itself, see quit_lib.sh's table.)
# shellcheck source=lib.sh
source "$E2E_LIB"

helpers="$E2E_OUTPUT/helpers"
mkdir -p "$helpers"
cc -O2 -o "$helpers/session_manager" "$(dirname "$E2E_LIB")/session_manager.c" -lSM -lICE ||
  fail "cannot build the session manager"
manager_pid=''
stop_all() {
  stop_ours "$manager_pid"
  stop_app
}
said() { grep -qx "$1" "$E2E_OUTPUT/manager-$2.out"; }

# How the quit is asked, one a line: a name, then how.
quits=(
  "ctrl-q quit_keys"
)
quit_keys() { activate "$palette"; xdotool key ctrl+q; }

for entry in "${quits[@]}"; do
  read -r name how <<<"$entry"
  note "case: $name"
  rm -f "$HOME"/Capt*.png
  "$helpers/session_manager" noask >"$E2E_OUTPUT/manager-$name.out" 2>&1 &
  manager_pid=$!
  wait_for 10 grep -q '^SESSION_MANAGER=' "$E2E_OUTPUT/manager-$name.out" || fail "the session manager did not start"
  SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$E2E_OUTPUT/manager-$name.out")
  export SESSION_MANAGER
  start_to_palette
  trap stop_all EXIT
  wait_for 30 grep -qx registered "$E2E_OUTPUT/manager-$name.out" || fail "the program did not join the session ($name)"
  take_capture
  wait_capture_file_taken

  before=$(app_windows)
  "$how"
  wait_new_dialog "$before" "the program ended without asking about the capture ($name)" ||
    fail "no question about the unsaved capture ($name)"
  note "question $dialog: $(window_title "$dialog")"
  screenshot "question-$name"

  signal_ours USR1 "$manager_pid"
  wait_for 30 said saved "$name" || fail "the program did not answer the session's save request ($name)"
  wait_exit 30 || fail "the program still runs 30 s after the end of the session ($name)"
  [ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status ($name)"
  saved=$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)
  [ -n "$saved" ] || fail "the unsaved capture was not saved into the capture folder ($name)"
  note "saved $(basename "$saved")"
  wait_for 10 eval '! ours "$manager_pid"' || true
  stop_ours "$manager_pid"
  manager_pid=''
done
exit 0
