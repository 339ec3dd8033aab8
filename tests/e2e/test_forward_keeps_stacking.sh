#!/usr/bin/env bash
# Coming back to the program from another application raises its windows without swapping
# them: the capture window that the user put above the veil stays above it.
# shellcheck source=lib.sh
source "$E2E_LIB"

# The position of a window in the window manager's stacking list, bottom 0.
stack_index() {
  local id i=0
  id=$(printf '0x%x' "$1")
  for w in $(stacking); do
    [ "$(printf '0x%x' "$w")" = "$id" ] && { echo "$i"; return 0; }
    i=$((i + 1))
  done
  echo -1
}

start_to_palette
take_capture
xmessage -geometry +20+600 "other application" &
other_pid=$!
trap 'stop_app; kill "$other_pid" 2>/dev/null || true' EXIT
other=''
for _ in $(seq 50); do
  other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1 || true)
  [ -n "$other" ] && viewable "$other" && break
  sleep 0.2
done
[ -n "$other" ] || fail "the other application shows no window"

to_other() { xdotool windowactivate --sync "$other" 2>/dev/null || true; sleep 0.5; }

# The palette's veil toggle, its first control, brings the veil back.
xdotool windowactivate --sync "$palette" 2>/dev/null || true
sleep 0.3
xdotool mousemove --window "$palette" 8 22 click 1
veil=$(other_window "$palette" "$capture")
[ -n "$veil" ] || fail "no veil came back"
note "veil $veil, capture $capture"

# The user puts the capture window above the veil, then goes to the other application and back.
capture_above() { [ "$(stack_index "$capture")" -gt "$(stack_index "$veil")" ]; }
xdotool windowactivate --sync "$capture" 2>/dev/null || true
# The window manager restacks once the program has answered the activation: on a busy machine
# that takes a while.
wait_for 10 capture_above || fail "the capture window did not come above the veil"
for round in 1 2 3; do
  to_other
  xdotool windowactivate --sync "$palette" 2>/dev/null || true
  sleep 0.8
  screenshot "round-$round"
  c=$(stack_index "$capture") v=$(stack_index "$veil")
  note "round $round: capture at $c, veil at $v"
  [ "$c" -gt "$v" ] || fail "coming back from another application put the veil above the capture window"
done
exit 0
