# Helpers for the tests of the capture window maximised and restored, or hidden during a move;
# sourced after lib.sh and monitor_move_lib.sh.
# shellcheck shell=bash

maximised() { xprop -id "$capture" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }

# maximise_and_restore: maximises the capture window and restores it with wmctrl, as the window
# manager's own controls do, and waits for the window to be drawn and still.
maximise_and_restore() {
  wmctrl -i -r "$capture" -b add,maximized_vert,maximized_horz
  wait_for 30 maximised || fail "the window manager did not maximise the capture window"
  wait_drawn "$capture" || note "maximised, the capture window is not drawn after 30 s"
  wmctrl -i -r "$capture" -b remove,maximized_vert,maximized_horz
  wait_for 30 eval '! maximised' || fail "the window manager did not restore the capture window"
  wait_drawn "$capture" || note "restored, the capture window is not drawn after 30 s"
  wait_still "$capture"
}

# wait_still ID: waits, 60 s at most, until the window is neither moved nor resized for 2 s.
wait_still() {
  local tries
  for tries in $(seq 1 30); do
    [ "$(timeout 2 xev -id "$1" -event structure 2>/dev/null | grep -c ConfigureNotify)" = 0 ] && return 0
  done
  note "$1 is still moved or resized after 60 s"
}

# resize_drag ID DX DY: drags the frame's bottom-right corner by DX,DY with the real pointer.
resize_drag() {
  local id=$1 dx=$2 dy=$3 fx fy fw fh gx gy step
  read -r fx fy fw fh <<<"$(window_frame "$id")"
  gx=$((fx + fw - 2)) gy=$((fy + fh - 2))
  note "resize of $id from its frame ${fw}x$fh by $dx,$dy"
  xdotool mousemove "$gx" "$gy"
  xdotool mousedown 1
  for step in $(seq 1 10); do
    xdotool mousemove $((gx + dx * step / 10)) $((gy + dy * step / 10))
    sleep 0.05
  done
  xdotool mouseup 1
}

# points_now RATIO: the capture window's inside in points at RATIO, "WxH".
points_now() {
  local X Y WIDTH HEIGHT
  client_area "$capture"
  awk -v w="$WIDTH" -v h="$HEIGHT" -v r="$1" 'BEGIN { printf "%.1fx%.1f\n", w / r, h / r }'
}

# near_points RATIO PW PH: the inside is PW x PH points at RATIO, within a point.
near_points() {
  local X Y WIDTH HEIGHT
  client_area "$capture"
  awk -v w="$WIDTH" -v h="$HEIGHT" -v pw="$2" -v ph="$3" -v r="$1" \
    'BEGIN { exit !(w >= (pw - 1) * r && w <= (pw + 1) * r && h >= (ph - 1) * r && h <= (ph + 1) * r) }'
}

# minimise_during_move RATIO: opens the capture window on a 1280 x 1024 monitor at 100 %, drags it
# by its title bar over a 2560 x 1440 monitor at RATIO, minimises it while the button is held, lets
# go and shows it again; fails unless it then lies whole on a monitor at its size in points there.
minimise_during_move() {
  local ratio=$1 main=1280x1024+0+0 big=2560x1440+1400+0 fx fy fw top gx gy step
  use_monitors "MAIN=1;BIG=$ratio" "MAIN $main" "BIG $big"
  open_capture_whole_on "$main"
  activate "$capture"
  read -r fx fy fw _ <<<"$(window_frame "$capture")"
  read -r _ _ top _ < <(xprop -id "$capture" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  gx=$((fx + fw / 2)) gy=$((fy + top / 2))
  xdotool mousemove "$gx" "$gy" mousedown 1
  for step in $(seq 1 12); do
    xdotool mousemove $((gx + (1800 - fx) * step / 12)) $((gy + (200 - fy) * step / 12))
    sleep 0.05
  done
  wait_for 30 on_monitor "$capture" "$big" || fail "the drag did not bring the capture window over $big"
  xdotool windowminimize "$capture"
  wait_for 30 gone "$capture" || fail "the capture window was not minimised while held"
  xdotool mouseup 1
  wmctrl -i -a "$capture"
  wait_for 30 viewable "$capture" || fail "the capture window was not shown again"
  wait_drawn "$capture" || note "the capture window is not drawn after 30 s"
  wait_still "$capture"
  { whole_on "$capture" "$main" && same_points 1; } || { whole_on "$capture" "$big" && same_points "$ratio"; } ||
    fail "shown again after a minimise during a move: frame $(window_frame "$capture"), $(points_now "$ratio") points at $ratio, not ${points_width}x$points_height whole on a monitor"
}
