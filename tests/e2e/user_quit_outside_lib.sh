# The user's own quit caught at each of its stages by a quit from outside, for the tests that
# source this after lib.sh and quit_lib.sh: the stages (its question about the unsaved capture,
# the box that tells the settings could not be written, both one after the other, and the
# capture kept by "Ne pas quitter"), and the checks that the program ended in time, that what
# the user's quit had already written was not written again, and that an unsaved capture was
# saved. A case is "STATE WAY", WAY one of quit_lib.sh's or "session_die" (a Die with no save
# request before it).
# shellcheck shell=bash

readonly SETTINGS_FAILED_LINE='PrefsSauver, problem while writing file!'
readonly SETTINGS_BOX_CLOSED_LINE='vantrel: the settings of this session were not written'
settings_box_up=false # the user's quit told the settings' failure in its box

way_session_die() {
  signal_ours ALRM "$manager_pid"
  wait_for 30 manager_said die || fail "the session manager did not send Die"
}

# Ctrl+Q in the palette, and the dialog it brings up.
user_quits() {
  local known=$1 what=$2
  activate "$palette"
  xdotool key ctrl+q
  up_dialog "$what" "$known"
}

# The settings folder read-only: the user's quit tells it in a box, which stays up.
state_user_settings_box() {
  read_only_at_start=("$XDG_CONFIG_HOME")
  ready_own
  user_quits "$palette" "box telling the settings were not written"
  settings_box_up=true
}
# The disk takes no more bytes (a file-size limit put on the running program): the user's quit
# tells it in the same box.
state_user_settings_box_size_limit() {
  ready_own
  prlimit --pid "$app_pid" --fsize=64: || fail "cannot limit the program's file size"
  user_quits "$palette" "box telling the settings were not written"
  settings_box_up=true
}
# Ctrl+Q asks about the unsaved capture, "Quitter" lets it go, then the settings' box is up.
state_user_question_then_box() {
  read_only_at_start=("$XDG_CONFIG_HOME")
  ready_own
  with_capture
  local both
  both=$(printf '%s\n%s\n' "$palette" "$capture")
  user_quits "$both" "question about the unsaved capture"
  local question=$dialog
  answer_quit "$question"
  wait_for 30 sh -c "! xdotool search --onlyvisible --pid $app_pid 2>/dev/null | grep -qx $question" ||
    fail "the question stayed up after Quitter"
  up_dialog "box telling the settings were not written" "$both"
  holds_capture=false
  settings_box_up=true
}
# Ctrl+Q asks about the unsaved capture, "Ne pas quitter" keeps it: the program runs on.
state_user_kept_capture() {
  ready_own
  with_capture
  user_quits "$(printf '%s\n%s\n' "$palette" "$capture")" "question about the unsaved capture"
  local question=$dialog
  activate "$question"
  xdotool key Return
  wait_for 30 sh -c "! xdotool search --onlyvisible --pid $app_pid 2>/dev/null | grep -qx $question" ||
    fail "the question stayed up after Ne pas quitter"
  app_running || fail "the program ended although the capture was kept"
  in_the_way=''
}
state_user_question() { state_question; }

# run_user_quit_case STATE WAY: a fresh start in the state, the quit from outside, the checks.
run_user_quit_case() {
  local state=$1 way=$2 started
  note "case: $state, $way"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  holds_capture=false settings_kept=false settings_box_up=false capture_saved_in=$HOME capture='' in_the_way=''
  read_only_at_start=()
  case $way in
    session_ask) start_manager ask ;;
    session_noask | session_die) start_manager noask ;;
    *) unset SESSION_MANAGER ;;
  esac
  "state_$state"
  screenshot "$state-$way"
  started=$EPOCHSECONDS
  "way_$way"
  if ! wait_exit "$QUIT_DEADLINE"; then
    local up
    up=$(dialog_besides "$palette" || true)
    [ -n "$up" ] && note "still up: $(window_title "$up")"
    fail "the program still runs $QUIT_DEADLINE s after $way ($state)"
  fi
  [ "$exit_status" = 0 ] || fail "$way ended the program with status $exit_status ($state)"
  note "ended $(($EPOCHSECONDS - started)) s after $way ($state)"
  if $settings_box_up; then
    # The user's quit was writing them and told its failure: nothing tries again.
    ! grep -qF "$SETTINGS_FAILED_LINE" "$E2E_OUTPUT/vantrel.out" ||
      fail "the settings were written a second time after the user's quit had told its failure ($state, $way)"
    # The box went unanswered: standard error tells what it said was lost.
    grep -qF "$SETTINGS_BOX_CLOSED_LINE" "$E2E_OUTPUT/vantrel.out" ||
      fail "the box's news that the settings were not written was not told on standard error ($state, $way)"
  else
    [ -f "$prefs" ] && ! grep -q '^Date Launch :@: 2020' "$prefs" || fail "the settings were not written ($state, $way)"
  fi
  if $holds_capture && [ "$way" != session_ask ]; then
    [ -n "$(find "$capture_saved_in" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] ||
      fail "the unsaved capture was not saved in $capture_saved_in ($state, $way)"
  fi
  if [ -n "$manager_pid" ]; then
    ! manager_said cancelled || fail "the end of the session was cancelled ($state, $way)"
    # A save request that came while the box was up hears that the settings were not written.
    if $settings_box_up && [ "$way" != session_die ]; then
      manager_said unsuccessful ||
        fail "the session was told its save succeeded although the settings were not written ($state, $way)"
    else
      ! manager_said unsuccessful || fail "the program told the session its save failed ($state, $way)"
    fi
  fi
  stop_manager
  writable_again "$XDG_CONFIG_HOME" "$HOME"
}
