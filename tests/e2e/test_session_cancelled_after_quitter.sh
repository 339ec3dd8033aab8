#!/usr/bin/env bash
# Two programs in one session, ours with an unsaved capture. At the logout ours asks about the
# capture and the user answers "Quitter"; then the other program's user keeps its data, which
# calls the end off for the whole session. Ours goes on exactly as before the question: the
# capture is still on show and still unsaved, nothing was saved unasked, and the next Ctrl+Q
# asks about it again.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
# shellcheck source=session_peer_lib.sh
source "$(dirname "$E2E_LIB")/session_peer_lib.sh"
trap 'stop_peer; stop_all' EXIT

earlier_settings
start_manager ask
start_peer
start_own
clients_joined 2
with_capture
both=$(printf '%s\n%s\n' "$palette" "$capture")

signal_ours USR1 "$manager_pid"
wait_for 30 manager_said interact || fail "the program did not ask to talk to the user"
up_dialog "session's question about the unsaved capture" "$both"
question=$dialog
screenshot "session-question"
answer_quit "$question"
wait_for 30 manager_said interact-done || fail "\"Quitter\" did not let the end of the session go on"
wait_for 30 gone "$question" || fail "the session's question stayed up after Quitter"

# The other program's user keeps its data: the end of the session is called off.
signal_ours USR1 "$peer_pid"
wait_for 30 peer_said cancelled || fail "the session manager did not call the end of the session off"
note "the end of the session was called off"
app_running || fail "the program ended although the end of the session was called off"
manager_said die && fail "the session manager ended the session although it was called off"
viewable "$capture" || fail "the capture window is gone"
[ -z "$(capture_files)" ] || fail "the capture was saved unasked: $(capture_files)"

# As before the question: Ctrl+Q asks about the capture, which is still unsaved.
activate "$capture"
xdotool key ctrl+q
wait_new_dialog "$both" "Ctrl+Q ended the program without asking about the unsaved capture" ||
  fail "Ctrl+Q asked no question about the unsaved capture after the end of the session was called off"
note "Ctrl+Q asks: $dialog ($(window_title "$dialog"))"
screenshot "ctrl-q-question"
activate "$dialog"
xdotool key Return # "Ne pas quitter"
wait_for 30 gone "$dialog" || fail "the question stayed up after Ne pas quitter"
app_running || fail "the program ended although the capture was kept"
viewable "$capture" || fail "the capture window is gone after Ne pas quitter"
exit 0
