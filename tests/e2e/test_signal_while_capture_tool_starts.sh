#!/usr/bin/env bash
# A termination signal that lands after the capture command last looked for one and before the
# screenshot tool has started: the tool still hears it and gives up at once (its picker would
# otherwise hold the keyboard and the pointer until someone answered it), and the program ends.
# The program sends the signal to itself, from a preloaded stand-in for the call that the run
# makes just before it starts the tool.
# shellcheck source=lib.sh
source "$E2E_LIB"

shim=$(helper signal_at_tool_start -shared -fPIC -ldl)
grab_helper=$(helper grab_input -lX11)
input_grabbed() { "$grab_helper" probe; }

wrapper="$E2E_OUTPUT/vantrel-signal-at-tool-start"
mapfile -t preload < <(preloading "$shim")
printf '#!/bin/sh\nexec env "%s" "%s" "%s" "$@"\n' "${preload[@]}" "$VANTREL_BIN" >"$wrapper"
chmod +x "$wrapper"
VANTREL_BIN=$wrapper

start_to_palette
activate "$palette"
xdotool key ctrl+shift+a
if ! wait_exit 30; then
  screenshot "still-running"
  input_grabbed && note "the picker holds the keyboard and the pointer"
  fail "the program still runs 30 s after the signal that came as the tool started"
fi
[ "$exit_status" = 0 ] || fail "the signal ended the program with status $exit_status"
input_grabbed && fail "something still holds the keyboard and the pointer"
exit 0
