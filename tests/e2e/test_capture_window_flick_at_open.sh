#!/usr/bin/env bash
# e2e-screen: 4000x1440x24
# The capture window, opened for the first time, dragged by its title bar onto a 2560 x 1440 monitor at 200 % as soon as the
# window manager has framed it, before the program has heard of the frame (the program is held
# still meanwhile, as a loaded machine holds it), and let go of with its right side past the
# monitor: once the program goes on, the window has its size in points on that monitor and lies
# whole there. A move that landed while the window was still being placed was once not settled:
# the window kept its pixels, half its width in points.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
main=1280x570+0+0 big=2560x1440+1400+0
use_monitors "MAIN=1;BIG=2" "MAIN $main" "BIG $big"

stopper=''
go_on() {
  ! ours "$app_pid" || kill -CONT "$app_pid" 2>/dev/null || true
  stop_ours "$stopper"
}
trap go_on EXIT
start_to_palette
# The size in points that the capture window opens with, its menu bar included.
points_width=710 points_height=519
coproc STOPPER { "$(helper stop_when_framed -lX11)" "$app_pid"; }
stopper=$STOPPER_PID
read -r -t 30 ready <&"${STOPPER[0]}" && [ "$ready" = ready ] || fail "the stopping client did not start"
activate "$palette"
xdotool key ctrl+z
read -r -t 60 _ shown <&"${STOPPER[0]}" || fail "the capture window was not framed again"
note "program held still as the window manager framed $shown"
printf -v capture '%d' "$shown"
wait_for 30 framed "$capture" || fail "the capture window has no title bar to drag"
read -r fx fy fw _ <<<"$(window_frame "$capture")"
read -r _ _ top _ < <(xprop -id "$capture" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
grab_x=$((fx + fw / 2)) grab_y=$((fy + top / 2))
# Its frame's corner to 3500,100: its right side past the big monitor's, 3960. The program goes
# on while the button is still held, the window over the big monitor.
xdotool mousemove "$grab_x" "$grab_y" mousedown 1
for step in $(seq 1 12); do
  xdotool mousemove $((grab_x + (3500 - fx) * step / 12)) $((grab_y + (100 - fy) * step / 12))
  sleep 0.05
done
wait_for 30 on_monitor "$capture" "$big" || fail "the drag did not bring the capture window onto $big"
note "held at $(window_frame "$capture"); the program goes on"
signal_ours CONT "$app_pid"
wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
xdotool mouseup 1
note "let go of at $(window_frame "$capture")"
if ! wait_for 30 whole_on "$capture" "$big"; then
  read -r X Y WIDTH HEIGHT <<<"$(window_frame "$capture")"
  fail "the capture window's frame ${WIDTH}x$HEIGHT+$X+$Y does not lie whole on $big"
fi
wait_for 30 same_points 2 ||
  fail "taken onto 200 % as it opened, the capture window is ${WIDTH}x$HEIGHT pixels, not its ${points_width}x$points_height points"
screenshot landed
stop_app
exit 0
