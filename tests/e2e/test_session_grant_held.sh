#!/usr/bin/env bash
# The end of the session with leave to ask and an unsaved capture: the program asks for leave
# to talk to the user, and the manager holds it back (as one does while another program's dialog
# has the user). A quit signal meanwhile, and in a second run the manager's Die, end the
# program by themselves: the capture is saved unasked, the manager hears the save is done (a
# success, not a cancel), and the program ends with status 0 without waiting for the leave.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

ways=("TERM" "die")
for way in "${ways[@]}"; do
  note "case: $way"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager hold
  ready_own
  with_capture
  signal_ours USR1 "$manager_pid"
  wait_for 30 manager_said interact || fail "the program did not ask to talk to the user ($way)"
  screenshot "held-$way"
  case $way in
    TERM) signal_ours TERM "$app_pid" ;;
    die) signal_ours ALRM "$manager_pid" ;;
  esac
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after $way while the leave to ask is held"
  [ "$exit_status" = 0 ] || fail "$way ended the program with status $exit_status"
  [ -n "$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] ||
    fail "the unsaved capture was not saved ($way): $(cat "$E2E_OUTPUT/vantrel.out")"
  [ -f "$prefs" ] && ! grep -q '^Date Launch :@: 2020' "$prefs" || fail "the settings were not written ($way)"
  ! manager_said cancelled || fail "the program cancelled the end of the session ($way)"
  ! manager_said unsuccessful || fail "the program told the session its save failed ($way)"
  if [ "$way" = TERM ]; then
    manager_said saved || fail "the program ended without answering the session's save request"
  fi
  stop_manager
done
exit 0
