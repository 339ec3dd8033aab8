#!/usr/bin/env bash
# The user's quit cannot write the settings (a file-size limit on the program) and tells it in
# its box. Each save request of the session while that box is up writes the settings again and
# answers with what that write did: failing while the limit holds (the manager hears success
# False, the settings of the last launch stay), written once the limit is lifted (success True,
# this session's settings on disk). The session's Die then ends the program without telling on
# standard error that the settings were lost.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
# shellcheck source=scripted_session_lib.sh
source "$(dirname "$E2E_LIB")/scripted_session_lib.sh"
trap 'stop_scripted_manager; stop_all' EXIT

readonly BOX_CLOSED_LINE='vantrel: the settings of this session were not written'
earlier_settings
start_scripted_manager
start_own
wait_scripted_heard "0 registered"
prlimit --pid "$app_pid" --fsize=64: || fail "cannot limit the program's file size"
activate "$palette"
xdotool key ctrl+q
up_dialog "box telling the settings were not written" "$palette"
box=$dialog

# The limit holds: the write fails again, and the session hears it.
tell_manager save 0 1 none 0
wait_scripted_heard "0 save-done unsuccessful"
grep -q '^Date Launch :@: 2020' "$prefs" || fail "the settings file changed while the limit held"

# The user makes room: the next request writes them.
prlimit --pid "$app_pid" --fsize=unlimited: || fail "cannot lift the program's file-size limit"
tell_manager save 0 0 any 0
wait_for 30 sh -c '[ "$(grep -cE "^0 save-done" "$0")" -ge 2 ]' "$scripted_out" ||
  fail "no answer to the request after the limit was lifted: $(scripted_log)"
last=$(grep -E '^0 save-done' "$scripted_out" | tail -n 1)
! grep -q '^Date Launch :@: 2020' "$prefs" ||
  fail "the request after the limit was lifted did not write the settings (answered '$last')"
[ "$last" = "0 save-done" ] || fail "the request that wrote the settings was answered '$last'"
viewable "$box" || fail "the box of the user's quit went with the session's save"

tell_manager die 0
wait_exit 30 || fail "the program still runs 30 s after Die"
[ "$exit_status" = 0 ] || fail "Die ended the program with status $exit_status"
! grep -qF "$BOX_CLOSED_LINE" "$E2E_OUTPUT/vantrel.out" ||
  fail "standard error told that the settings were not written, though the session's save wrote them"
scripted_no_protocol_error
exit 0
