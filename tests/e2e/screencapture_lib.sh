# The screenshot command beside the program, for the tests that run it on their own after lib.sh:
# tool is its path, out the folder its pictures go to, and stop_tool ends the one started last
# (its pid in tool_pid).
# shellcheck shell=bash

tool=$(dirname "$VANTREL_BIN")/screencapture
[ -x "$tool" ] || fail "no screencapture beside the program"
out="$E2E_OUTPUT/captures"
mkdir -p "$out"

tool_pid=''
stop_tool() {
  stop_ours "$tool_pid"
  tool_pid=''
}
