#!/usr/bin/env bash
# The picker ended by a signal sent to the process (a logout, `kill`) just as it makes its
# temporary file, when Qt's threads are already running: it ends by that signal, and the hidden
# temporary file goes with it. The signal comes from a preloaded stand-in for the making of the
# file. Before, the file's own thread alone held the signal back, one of Qt's threads took it and
# ended the process at once, and a ".vtXXXXXX" stayed in the folder for good.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=picker_lib.sh
source "$(dirname "$E2E_LIB")/picker_lib.sh"

trap stop_tool EXIT
find "$out" -mindepth 1 -delete
shim=$(helper signal_mid_write -shared -fPIC -ldl)
mapfile -t preload < <(preloading "$shim")

for signal in TERM HUP; do
  number=$(kill -l "$signal")
  start_picker "$signal" "${preload[@]}" VANTREL_SIGNAL_AT_TEMPORARY="$number" "$tool" -sx "$out/signalled.png"
  drag 100 120 300 220
  wait_tool
  note "SIG$signal as the file is made: status $tool_status, left: $(ls -A "$out" | tr '\n' ' ')"
  [ "$tool_status" = $((128 + number)) ] || fail "the picker ended with status $tool_status on SIG$signal, not by the signal"
  [ -z "$(ls -A "$out")" ] || fail "left in the folder after SIG$signal: $(ls -A "$out" | tr '\n' ' ')"
done
exit 0
