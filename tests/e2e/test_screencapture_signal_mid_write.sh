#!/usr/bin/env bash
# The screenshot command ended by a signal (a logout, Ctrl+C, the program's quit passed on) while
# it writes its capture: it ends by that signal, and its hidden temporary file goes with it, the
# folder left as it was. The signal comes from a preloaded stand-in for the first write into the
# temporary file. Before, a ".vtXXXXXX" stayed in the folder for good.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=screencapture_lib.sh
source "$(dirname "$E2E_LIB")/screencapture_lib.sh"

trap stop_tool EXIT
# The output folder outlives a run: what an earlier one left is not this one's.
find "$out" -mindepth 1 -delete
shim=$(helper signal_mid_write -shared -fPIC -ldl)
mapfile -t preload < <(preloading "$shim")

for signal in TERM INT HUP; do
  number=$(kill -l "$signal")
  status=0
  env "${preload[@]}" VANTREL_SIGNAL_MID_WRITE="$number" "$tool" -x "$out/signalled.png" 2>"$E2E_OUTPUT/said-$signal.txt" ||
    status=$?
  note "SIG$signal mid-write: status $status, left: $(ls -A "$out" | tr '\n' ' ')"
  [ "$status" = $((128 + number)) ] || fail "the tool ended with status $status on SIG$signal, not by the signal"
  [ -z "$(ls -A "$out")" ] || fail "left in the folder after SIG$signal: $(ls -A "$out" | tr '\n' ' ')"
done

note "an ignored signal stays ignored: the capture is written"
status=0
(trap '' HUP && exec env "${preload[@]}" VANTREL_SIGNAL_MID_WRITE="$(kill -l HUP)" "$tool" -x "$out/kept.png") || status=$?
[ "$status" = 0 ] || fail "with SIGHUP ignored the tool ended with status $status"
[ "$(/usr/bin/identify -format '%m' "$out/kept.png")" = PNG ] || fail "with SIGHUP ignored no capture was written"
[ "$(ls -A "$out")" = kept.png ] || fail "left beside the capture: $(ls -A "$out" | tr '\n' ' ')"
exit 0
