#!/usr/bin/env bash
# While the screenshot tool's picker waits for the user (Ctrl+Shift+A, nobody picks), the
# program still hears its session manager: a Die ends the tool and the program; a logout that
# lets nobody be asked is answered, and its Die ends them; a checkpoint is answered at once,
# the picker left up for the user, who then cancels it and goes on.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

picker=''
# A fresh start joined to a manager of the kind given, the picker up.
picker_up() {
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  start_manager "$1"
  state_picker
  picker=$tool_pid
  note "picker of the tool $picker up"
}

# The program ends within its bound, with status 0, the tool with it, the settings written.
ends_with_the_tool() {
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after $1 with the picker up"
  [ "$exit_status" = 0 ] || fail "$1 with the picker up ended the program with status $exit_status"
  ! ours "$picker" || fail "the screenshot tool still runs after $1 ended the program"
  [ -f "$prefs" ] && ! grep -q '^Date Launch :@: 2020' "$prefs" || fail "the settings were not written at $1"
  stop_manager
}

note "case: Die"
picker_up noask
signal_ours ALRM "$manager_pid"
wait_for 30 manager_said die || fail "the session manager sent no Die"
ends_with_the_tool "a Die"

note "case: a logout without interaction"
picker_up noask
signal_ours USR1 "$manager_pid"
wait_for "$QUIT_DEADLINE" manager_said saved ||
  fail "the logout's save request went unanswered while the picker was up"
ends_with_the_tool "a logout without interaction"

note "case: a checkpoint"
picker_up ask
signal_ours USR2 "$manager_pid"
wait_for "$QUIT_DEADLINE" manager_said checkpoint-saved ||
  fail "the checkpoint went unanswered while the picker was up"
ours "$picker" || fail "the checkpoint ended the picker"
app_running || fail "the program ended at a checkpoint"
grep -q '^Date Launch :@: 2020' "$prefs" && fail "the checkpoint did not write the settings"
xdotool key Escape
wait_for 60 eval '! ours "$picker"' || fail "Escape did not cancel the picker"
wait_for 60 viewable "$palette" || fail "the palette did not come back after the picker was cancelled"
signal_ours TERM "$app_pid"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs after SIGTERM"
[ "$exit_status" = 0 ] || fail "SIGTERM after the checkpoint ended the program with status $exit_status"
exit 0
