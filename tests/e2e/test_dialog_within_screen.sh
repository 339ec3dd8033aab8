#!/usr/bin/env bash
# e2e-screen: 1280x1024x24
# A message longer than the screen is tall (here the reason that a screenshot tool gives for a
# failed capture, some hundred lines once wrapped) stays within its 1024-pixel screen: the text
# scrolls inside the box, whose button stays on the screen and answers. Before, the box grew to
# the text's height and its button lay below the screen.
#
# The program finds its screenshot tool beside itself: it runs here from a folder of its own
# whose tool fails with a long reason.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

# The program shows the tool's reason from its code line; the one reason that carries free text
# is the path of a helper that did not start, here a path of some hundred lines once wrapped.
reason=''
for n in $(seq 400); do reason="$reason%20sentence%20$n%20of%20what%20went%20wrong;"; done
program_with_tool "echo 'screencapture: cannot start the picker' >&2; echo 'screencapture: reason CapturePickerNotStarted /$reason' >&2; exit 3"

start_to_palette
capture_to_dialog "the program died on the failed capture" || fail "the failed capture was not told"
screenshot "told"
read -r top height bottom_frame < <(xwininfo -id "$dialog" |
  awk '/Absolute upper-left Y/ {y=$NF} /^  Height:/ {h=$NF} END {print y, h, y + h}')
note "message box: top $top, height $height, bottom $bottom_frame"
# Its title bar, above it, too.
[ "$top" -ge 16 ] || fail "the message box's title bar lies above the screen (top $top)"
[ "$bottom_frame" -le 1024 ] || fail "the message box ends below the 1024-pixel screen (bottom $bottom_frame)"
[ "$height" -ge 200 ] || fail "the message box is only $height pixels tall"
# Its button, at the bottom of the box, is on the screen and takes a click.
read -r left width < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x=$NF} /^  Width:/ {w=$NF} END {print x, w}')
xdotool mousemove $((left + width - 50)) $((bottom_frame - 22)) click 1
wait_for 10 gone "$dialog" || {
  screenshot "not-closed"
  fail "a click at the bottom right of the box, where its button lies, did not close it"
}
app_running || fail "the program ended"
exit 0
