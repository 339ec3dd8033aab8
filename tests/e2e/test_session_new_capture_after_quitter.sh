#!/usr/bin/env bash
# The session's question about the unsaved capture is answered "Quitter", and the manager then
# waits on other programs before its Die. Meanwhile the user takes a new capture (Ctrl+Z,
# "Remplacer" the one let go). That one was never asked about: at Die it is saved as any capture
# nobody may be asked about, never lost with the one that "Quitter" let go.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
# shellcheck source=desktop_pattern_lib.sh
source "$(dirname "$E2E_LIB")/desktop_pattern_lib.sh"
# shellcheck source=scripted_session_lib.sh
source "$(dirname "$E2E_LIB")/scripted_session_lib.sh"
trap 'stop_scripted_manager; stop_app' EXIT

start_scripted_manager
earlier_settings
start_own
wait_scripted_heard "0 registered"
with_capture

# The capture window's picture, as one number (how much its pixels differ on the screen).
capture_look() {
  local area
  area=$(xwininfo -id "$capture" 2>/dev/null |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /^  Width:/ {w=$NF} /^  Height:/ {h=$NF}
         END {printf "%dx%d+%d+%d", w, h, x, y}')
  /usr/bin/import -window root -crop "$area" +repage miff:- 2>/dev/null |
    /usr/bin/convert - -format '%[fx:standard_deviation]' info: 2>/dev/null
}
# The capture window shows another picture than the one whose look is given.
capture_changed() {
  local now
  now=$(capture_look) || return 1
  awk -v a="$1" -v b="$now" 'BEGIN { d = a - b; exit !(d > 0.05 || d < -0.05) }'
}

tell_manager save 0 1 any 0
wait_scripted_heard "0 interact-request normal"
tell_manager interact 0
up_dialog "session's question about the unsaved capture" "$(printf '%s\n%s\n' "$palette" "$capture")"
answer_quit "$dialog"
wait_scripted_heard "0 interact-done"
wait_scripted_heard "0 save-done"
wait_for 30 gone "$dialog" || fail "the session's question stayed up after Quitter"

# A new capture while the manager waits on the others, of a desktop that looks otherwise.
first_look=$(capture_look)
pattern_desktop
activate "$palette"
before=$(app_windows)
xdotool key ctrl+z
# Until the session ends the capture let go still counts as unsaved: Ctrl+Z asks first.
wait_new_dialog "$before" "the program ended at Ctrl+Z" || fail "Ctrl+Z asked nothing about the capture let go"
note "Ctrl+Z asks: $dialog ($(window_title "$dialog"))"
activate "$dialog"
xdotool key Return # "Remplacer"
activate "$capture"
wait_for 60 capture_changed "$first_look" || fail "no new capture shown after Ctrl+Z"
wait_capture_file_taken
screenshot new-capture

tell_manager die 0
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after Die"
[ "$exit_status" = 0 ] || fail "Die ended the program with status $exit_status"
[ -n "$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] ||
  fail "the capture taken after \"Quitter\", never asked about, was lost at Die: $(tr '\n' ' ' <"$E2E_OUTPUT/vantrel.out")"
scripted_no_protocol_error
exit 0
