#!/usr/bin/env bash
# The picker while another program holds the keyboard and the pointer (as an open menu does):
# it keeps asking for a short while, so a grab let go meanwhile still gives a selection; a grab
# that is never let go ends the command with a failure and its reason, no file, and the desktop
# free again, instead of a picker waiting for ever.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
holder_pid=''
release() {
  stop_ours "$holder_pid"
  holder_pid=''
}
trap 'stop_tool; release' EXIT

# Takes the keyboard and the pointer with a client of the test's own (grab_input with the way
# given, hold by default) and waits until it has them. Its standard input is the pipe on fd 7.
pipe=$(mktemp -u)
mkfifo "$pipe"
exec 7<>"$pipe"
rm -f "$pipe"
hold_input() {
  "$grab_helper" "${1:-hold}" <&7 >"$E2E_OUTPUT/holder.out" 2>&1 &
  holder_pid=$!
  wait_for 30 grep -qx held "$E2E_OUTPUT/holder.out" || fail "the helper could not take the input: $(cat "$E2E_OUTPUT/holder.out")"
}

# The picker of process PID shows its window (a viewable child of the root window).
picker_shown() {
  local w
  for w in $(xwininfo -root -children 2>/dev/null | grep -o '^ *0x[0-9a-f]*'); do
    [ "$(window_pid "$w")" = "$1" ] && viewable "$w" && return 0
  done
  return 1
}

pattern_desktop

note "a grab let go while the picker waits for it"
# The picker asks for the input only for a short while: the helper lets it go the moment the
# server maps the picker's window, however late a loaded machine runs this shell.
hold_input hold-until-shown
"$tool" -sx "$captures/late.png" >"$E2E_OUTPUT/late.out" 2>&1 &
tool_pid=$!
echo "$tool_pid" >&7
wait_for 60 grep -q '^let go' "$E2E_OUTPUT/holder.out" ||
  fail "the picker showed no window while the input was held: $(cat "$E2E_OUTPUT/holder.out" "$E2E_OUTPUT/late.out")"
note "the helper $(cat "$E2E_OUTPUT/holder.out" | tail -n 1) as the picker's window showed"
wait_for 30 input_grabbed || fail "the picker did not take the input once it was let go: $(cat "$E2E_OUTPUT/late.out")"
release
drag 101 103 301 207
wait_tool
[ "$tool_status" = 0 ] || fail "the selection after the grab was let go ended with $tool_status: $(cat "$E2E_OUTPUT/late.out")"
same_as_screen late "$captures/late.png" 101 103 200 104 72

for letters in -sx -iwx; do
  note "$letters while the input is never let go"
  hold_input
  started=$EPOCHSECONDS
  "$tool" "$letters" "$captures/held$letters.png" >"$E2E_OUTPUT/held$letters.out" 2>"$E2E_OUTPUT/held$letters.err" &
  tool_pid=$!
  picker=$tool_pid
  wait_tool
  note "ended after $(($EPOCHSECONDS - started)) s with $tool_status: $(cat "$E2E_OUTPUT/held$letters.err")"
  [ "$tool_status" = 3 ] || fail "$letters with the input held ended with $tool_status, not 3"
  grep -q 'cannot take the keyboard and the pointer' "$E2E_OUTPUT/held$letters.err" ||
    fail "$letters with the input held gave no reason: $(cat "$E2E_OUTPUT/held$letters.err")"
  grep -qx 'screencapture: reason CaptureInputHeld 3' "$E2E_OUTPUT/held$letters.err" ||
    fail "$letters with the input held gave the program no reason line: $(cat "$E2E_OUTPUT/held$letters.err")"
  [ ! -e "$captures/held$letters.png" ] || fail "$letters with the input held wrote a file"
  picker_shown "$picker" && fail "the picker's window is still shown"
  release
  "$grab_helper" probe && fail "the input is still held after the picker gave up"
done
exit 0
