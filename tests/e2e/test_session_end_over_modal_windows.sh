#!/usr/bin/env bash
# The end of the session while a window holds the interface:
# - the first-run about window, the session letting nobody be asked: the program answers and
#   ends after the session manager's Die, the window closed unanswered;
# - the preferences' folder chooser with an unsaved capture, the session letting the program
#   talk to the user: the chooser goes, the question about the capture comes, and "Quitter"
#   lets the session end.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

note "case: about window, no interaction"
start_manager noask
start_app
about=$(wait_window "À propos de Vantrel" 60) || fail "no first-run about window"
joined
signal_ours USR1 "$manager_pid"
wait_for "$QUIT_DEADLINE" manager_said saved || fail "the program did not answer the session's save request"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the session manager's Die"
[ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status"
[ -f "$prefs" ] || fail "no settings written"
stop_manager

note "case: folder chooser, interaction, unsaved capture"
earlier_settings
start_manager ask
start_own
joined
take_capture
wait_capture_file_taken
activate "$palette"
xdotool key alt
sleep 0.3
xdotool key Down Down Down Return # File > "Préférences…"
pref=$(wait_window "Préférences…" 30) || fail "the preferences window did not open"
xdotool windowmove --sync "$pref" 400 300 2>/dev/null || xdotool windowmove "$pref" 400 300
wait_drawn "$pref" 30 || note "the preferences window is not drawn after 30 s"
client_area() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}
client_area "$pref"
before=$(app_windows)
xdotool mousemove $((X + 227)) $((Y + HEIGHT - PREFS_CONTENT_HEIGHT + 30))
sleep 0.3
xdotool click 1
wait_new_dialog "$before" "the program died" || fail "the folder button opened no chooser"
chooser=$dialog
note "folder chooser $chooser: $(window_title "$chooser")"
signal_ours USR1 "$manager_pid"
wait_for 30 manager_said interact || fail "the program did not ask to talk to the user"
wait_for 30 gone "$chooser" || fail "the folder chooser stayed up at the end of the session"
manager_said cancelled && fail "the end of the session was cancelled before the user answered"
wait_new_dialog "$(printf '%s\n%s\n' "$before" "$chooser")" "the program ended" ||
  fail "no question about the unsaved capture at the end of the session"
screenshot "question"
answer_quit "$dialog"
wait_for "$QUIT_DEADLINE" manager_said saved || fail "\"Quitter\" did not let the end of the session go on"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after the end of the session"
[ "$exit_status" = 0 ] || fail "the end of the session ended the program with status $exit_status"
exit 0
