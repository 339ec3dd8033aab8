#!/usr/bin/env bash
# Checkpoints of the session (saves that do not end it) over the full-screen veil change nothing
# on the screen: the veil is neither resized nor unmapped, a Shift-click afterwards gives back the
# window that the veil was before full screen, and Ctrl+Q stores that window's frame. Writing the
# settings once took the veil out of full screen and put it back, a flicker at every checkpoint,
# and the way back read the window's pixels from the server before the window manager had acted
# on it: the whole monitor, which the next Shift-click made the window and Ctrl+Q then stored.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"

watcher=''
stop_watcher() {
  stop_ours "$watcher"
  watcher=''
}
trap 'stop_watcher; stop_all' EXIT

readonly WINDOWED='400 300 301 203' # left, top, width, height of the veil's window, in points
readonly MONITOR='1280 800'

earlier_settings "" 's/^BevButt Front .*/BevButt Front :@: True/'
printf '%s\n' 'WinTransp PleinEcran :@: False' "Fenetre WinTransp :@: ${WINDOWED// /,}" >>"$prefs"
start_manager ask
start_own
joined
find_veil || fail "no veil on the screen"
client_area "$veil"
[ "$X $Y $WIDTH $HEIGHT" = "$WINDOWED" ] || fail "the veil starts at $X $Y $WIDTH $HEIGHT, not at $WINDOWED"

switch_veil_mode
client_area "$veil"
[ "$X $Y $WIDTH $HEIGHT" = "0 0 $MONITOR" ] || fail "the veil is not full screen: $X $Y $WIDTH $HEIGHT"

# Every change of the veil's window from now on, as the X server announces it.
events="$E2E_OUTPUT/veil-events.txt"
stdbuf -oL xev -id "$veil" -event structure -event property >"$events" 2>&1 &
watcher=$!
# Watched once a change of a property of the test's own shows.
watched() {
  xprop -id "$veil" -f VANTREL_TEST_MARK 8s -set VANTREL_TEST_MARK watched
  grep -q 'atom 0x[0-9a-f]* (VANTREL_TEST_MARK)' "$events"
}
wait_for 30 watched || fail "xev does not watch the veil"

checkpoint() {
  local said_before
  said_before=$(grep -cx checkpoint-saved "$manager_out" || true)
  signal_ours "$1" "$manager_pid"
  wait_for "$QUIT_DEADLINE" sh -c '[ "$(grep -cx checkpoint-saved "$0")" -gt "$1" ]' "$manager_out" "$said_before" ||
    fail "the program did not answer the checkpoint ($2)"
  grep -q '^Date Launch :@: 2020' "$prefs" && fail "the checkpoint did not write the settings ($2)"
  earlier_settings # written again, to see the next checkpoint's write
}
checkpoint USR2 "interaction allowed"
checkpoint HUP "no interaction"

# What the program asked of the window manager at the checkpoints has been done before what it
# asks later: a read-out copied from the palette goes out after those requests, and the window
# manager takes the veil's activation, asked for after that, only once it has handled them.
printf 'none' | xclip -selection clipboard
ready_palette
click_palette $SIZE_AT
[ "$(clipboard)" != none ] || fail "a click on the size read-out copied nothing"
activate "$veil"
stop_watcher
faults=()
changes=$(awk '/^ConfigureNotify/ { getline; if (match($0, /width [0-9]+, height [0-9]+/)) print substr($0, RSTART, RLENGTH) }' "$events" |
  grep -vx "width ${MONITOR% *}, height ${MONITOR#* }" || true)
[ -z "$changes" ] || faults+=("the checkpoints resized the full-screen veil: $(echo "$changes" | tr '\n' ';')")
grep -q '^UnmapNotify' "$events" && faults+=("the checkpoints unmapped the full-screen veil")
client_area "$veil"
[ "$X $Y $WIDTH $HEIGHT" = "0 0 $MONITOR" ] || faults+=("after the checkpoints the veil is $X $Y $WIDTH $HEIGHT, not full screen")
screenshot "after-checkpoints"

switch_veil_mode
client_area "$veil"
[ "$X $Y $WIDTH $HEIGHT" = "$WINDOWED" ] ||
  faults+=("Shift-click after the checkpoints gave a window at $X $Y $WIDTH $HEIGHT, not the veil's window $WINDOWED")
screenshot "windowed-again"

activate "$palette"
xdotool key ctrl+q
wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after Ctrl+Q"
[ "$exit_status" = 0 ] || fail "Ctrl+Q ended the program with status $exit_status"
stored=$(sed -n 's/^Fenetre WinTransp :@: //p' "$prefs")
[ "$stored" = "${WINDOWED// /,}" ] || faults+=("Ctrl+Q stored the veil's window as \"$stored\", not ${WINDOWED// /,}")
grep -qx 'WinTransp PleinEcran :@: False' "$prefs" || faults+=("Ctrl+Q stored the windowed veil as full screen")

[ ${#faults[@]} = 0 ] || fail "$(printf '%s; ' "${faults[@]}")"
exit 0
