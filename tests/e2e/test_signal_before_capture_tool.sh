#!/usr/bin/env bash
# A termination signal that comes after Ctrl+Shift+A but before the capture has started the
# screenshot tool: the capture is dropped, the tool never starts (its picker would hold the
# keyboard and the pointer until someone pressed Escape), and the program ends through its quit
# sequence. The program is stopped while the key and the signal reach it, so that both wait for
# it together, whatever the load; a stand-in beside the program records every start of the tool.
# shellcheck source=lib.sh
source "$E2E_LIB"

# The program, copied beside a stand-in for its screenshot tool that notes each start, then
# runs the real tool.
bin="$E2E_OUTPUT/bin"
runs="$E2E_OUTPUT/tool-runs.txt"
real_bin=$(dirname "$VANTREL_BIN")
rm -rf "$bin" "$runs"
mkdir -p "$bin"
for item in "$real_bin"/*; do ln -s "$item" "$bin/$(basename "$item")"; done
rm "$bin/vantrel" "$bin/screencapture"
cp "$VANTREL_BIN" "$bin/vantrel"
cat >"$bin/screencapture" <<SH
#!/bin/sh
echo "\$*" >>"$runs"
exec "$real_bin/screencapture" "\$@"
SH
chmod +x "$bin/screencapture"
VANTREL_BIN="$bin/vantrel"
tool_runs() { [ -f "$runs" ] && wc -l <"$runs" || echo 0; }

grab_helper=$(helper grab_input -lX11)
input_grabbed() { "$grab_helper" probe; }

start_to_palette

# Without a signal the key starts the tool, whose picker takes the input; Escape gives it up.
activate "$palette"
xdotool key ctrl+shift+a
wait_for 60 input_grabbed || fail "Ctrl+Shift+A brought up no picker"
[ "$(tool_runs)" = 1 ] || fail "the stand-in did not note the tool's start: $(tool_runs) runs"
xdotool key Escape
palette=$(wait_window "Vantrel" 30) || fail "the palette did not come back after Escape"
wait_for 30 sh -c '! "$0" probe' "$grab_helper" || fail "the picker still holds the input after Escape"
note "the key starts the tool"

# The key, then the signal, both while the program is stopped.
activate "$palette"
sleep 0.5
signal_ours STOP "$app_pid"
xdotool key ctrl+shift+a
signal_ours TERM "$app_pid"
note "Ctrl+Shift+A and SIGTERM sent to the stopped program"
signal_ours CONT "$app_pid"
if ! wait_exit 30; then
  screenshot "still-running"
  input_grabbed && note "the picker holds the keyboard and the pointer"
  fail "the program still runs 30 s after SIGTERM; tool runs: $(tool_runs)"
fi
[ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
[ "$(tool_runs)" = 1 ] || fail "the screenshot tool was started after the signal: $(cat "$runs")"
input_grabbed && fail "something still holds the keyboard and the pointer"
exit 0
