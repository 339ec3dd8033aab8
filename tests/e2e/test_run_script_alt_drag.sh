#!/usr/bin/env bash
# scripts/run.sh from a terminal without a desktop session (no display, no runtime folder), as the
# README starts it: on its private screen an Alt-drag on the capture window's picture draws a crop
# frame (the window manager there takes no Alt-drag to move the window), nothing on the terminal
# complains of a missing runtime folder, and the private one that run.sh made for the session
# goes with it.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=crop_lib.sh
source "$here/crop_lib.sh"
# shellcheck source=run_script_lib.sh
source "$here/run_script_lib.sh"

mkdir -p "$HOME/pictures"
make_pattern "$HOME/pictures/pattern.png"
start_run alt-drag
runtime=$(tr '\0' '\n' <"/proc/$app_pid/environ" | sed -n 's/^XDG_RUNTIME_DIR=//p')
note "the program's runtime folder: ${runtime:-none}"
open_picture "$HOME/pictures/pattern.png"
activate "$capture"
find_canvas

# Every fault is noted, so that one run tells all of them.
faults=()
placed=$(window_position "$capture")
printf 'none' | xclip -selection clipboard
x0=$((CANVAS_X + 40))
y0=$((CANVAS_Y + 40))
alt_drag "$x0" "$y0" $((x0 + 100)) $((y0 + 60))
moved=$(window_position "$capture")
near "$moved" "$placed" || faults+=("the Alt-drag moved the capture window from $placed to $moved")
wait_for 30 frame_reads "100 x 60" || faults+=("after the Alt-drag the crop frame reads \"$(clipboard)\", not 100 x 60")
screenshot "dragged"

if grep -i 'XDG_RUNTIME_DIR' "$E2E_OUTPUT/run-alt-drag.out" "$E2E_OUTPUT/run-alt-drag.err"; then
  faults+=("the terminal shows a warning about XDG_RUNTIME_DIR")
fi
if [ -z "$runtime" ]; then
  faults+=("the program has no runtime folder")
else
  [ "$(stat -c '%a %u' "$runtime")" = "700 $(id -u)" ] ||
    faults+=("the runtime folder $runtime is $(stat -c '%a, owner %u' "$runtime"), not private to this user")
fi

activate "$palette"
# The screen goes with the program, possibly before xdotool has let go of it: a lost screen is
# the screen's end, not a fault; wait_run checks that the program and run.sh ended well.
xdotool key ctrl+q 2>"$E2E_OUTPUT/quit-key.err" || note "xdotool lost the screen as the program quit ($(head -c 200 "$E2E_OUTPUT/quit-key.err"))"
wait_run "Ctrl+Q"
[ "$run_status" = 0 ] || faults+=("run.sh ended with status $run_status after Ctrl+Q")
[ -z "$runtime" ] || [ ! -e "$runtime" ] || faults+=("the runtime folder $runtime is left behind")

[ ${#faults[@]} = 0 ] || fail "$(printf '%s; ' "${faults[@]}")"
note "a crop frame drawn with Alt on run.sh's screen, no runtime warning, its runtime folder removed"
exit 0
