# Coming back to the program from another application raises its windows without swapping
# them, for the tests that source this after lib.sh: keeps_on_top UPPER LOWER (capture and veil,
# either way round) puts the UPPER window above the LOWER one, then goes to the other
# application and back three times; the window on top stays on top.
# shellcheck shell=bash
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

keeps_on_top() {
  local upper=$1 lower=$2 veil top under round
  start_to_palette
  take_capture
  start_other_program 20 600

  # The palette's veil toggle, its first control, brings the veil back.
  activate "$palette"
  xdotool mousemove --window "$palette" 8 22 click 1
  veil=$(other_window "$palette" "$capture")
  [ -n "$veil" ] || fail "no veil came back"
  note "veil $veil, capture $capture"

  top=${!upper} under=${!lower}
  xdotool windowactivate --sync "$top" 2>/dev/null || true
  wait_for 30 above "$top" "$under" || fail "the $upper window did not come above the $lower window"
  for round in 1 2 3; do
    to_other_program
    xdotool windowactivate --sync "$palette" 2>/dev/null || true
    wait_for 30 is_active "$palette" || fail "the palette did not become active"
    # The palette's activation raises the program's windows: wait until they stand above the
    # other application again.
    wait_for 30 above "$under" "$other" || fail "coming back left the $lower window behind the other application: $(stacking) other $other"
    screenshot "$upper-above-round-$round"
    note "$upper above $lower, round $round: $upper at $(stack_index "$top"), $lower at $(stack_index "$under")"
    above "$top" "$under" || fail "coming back from another application put the $lower window above the $upper window"
  done
}
