#!/usr/bin/env bash
# Saving a capture over its own earlier file when the disk takes no more bytes (here a file-size
# limit put on the running program): the old file stays whole, a message tells the user, and the
# program goes on running with the capture still unsaved, so that a later save can succeed.
# shellcheck source=lib.sh
source "$E2E_LIB"

# A desktop of noise, so that the capture's file stays well above the limit below however well
# it is compressed.
/usr/bin/convert -size 256x256 xc: +noise Random "$E2E_OUTPUT/noise.png"
/usr/bin/display -window root "$E2E_OUTPUT/noise.png" || true # ends with status 1 even when it worked
start_to_palette
take_capture

# A first save that succeeds: the file that the failing save must not harm.
save_capture
sleep 0.5
before=$(sha256sum <"$saved")
size=$(stat -c %s "$saved")
note "first save: $(basename "$saved"), $size bytes"

# From now on no file of the program may grow past 4 KiB: as a full disk, the bytes are refused
# only once they reach the system.
[ "$size" -gt 4096 ] || fail "the capture is too small ($size bytes) to test a refused write"
prlimit --pid "$app_pid" --fsize=4096: || fail "cannot limit the program's file size"

windows_before=$(app_windows | wc -l)
# A question or a message has come up beside the palette and the capture window (a function, so
# that each look counts the windows again).
more_windows() { [ "$(app_windows | wc -l)" -gt "$windows_before" ]; }
activate "$capture"
xdotool key ctrl+s
# The replace question: its default button replaces.
wait_for 30 more_windows || fail "no replace question"
screenshot "replace-question"
question=$(app_windows | grep -vx "$palette" | grep -vx "$capture" | head -n 1)
xdotool key Return
wait_for 30 gone "$question" || fail "Return did not answer the replace question"
app_running || fail "the program died during the refused save"
# The failure is told in a dialog of its own.
wait_for 30 more_windows || fail "no message about the failed save"
screenshot "failure-message"
message=$(app_windows | grep -vx "$palette" | grep -vx "$capture" | head -n 1)
note "message window: $message ($(window_title "$message"))"

[ "$(sha256sum <"$saved")" = "$before" ] || fail "the old capture was changed by the refused save"
[ "$(stat -c %s "$saved")" = "$size" ] || fail "the old capture's size changed"
leftovers=$(find "$HOME" -maxdepth 1 -name '*.png*' ! -name "$(basename "$saved")" -print)
[ -z "$leftovers" ] || fail "the refused save left files behind: $leftovers"

xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key Return
wait_for 30 gone "$message" || fail "the message did not close"

# With room again, the same save succeeds and the program quits without asking about the capture.
prlimit --pid "$app_pid" --fsize=unlimited: || fail "cannot lift the limit"
activate "$capture"
xdotool key ctrl+s
wait_for 30 more_windows || fail "no replace question the second time"
xdotool key Return
sleep 1
identify "$saved" >/dev/null || fail "the capture saved after the limit was lifted is not a picture"

quit_from_palette "(did it ask about an unsaved capture?)"
exit 0
