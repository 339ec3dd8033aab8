# A monitor unplugged as the X server makes it, for the tests that source this after
# monitor_move_lib.sh: the monitor goes from the server's list and the root window shrinks to the
# monitors left, the main monitor's output keeping its size.
# shellcheck shell=bash

# unplug NAME "WxH": takes the monitor NAME away and leaves a root window of WxH, the main
# monitor's output set to a mode of that size (Xvfb has only its own screen's size: a mode of
# that size is added to it). Returns once the server lists the monitors and the root so.
unplug() {
  local name=$1 size=$2 output mode
  output=$(xrandr | awk '/ connected/ { print $1; exit }')
  mode="unplugged-$size"
  xrandr --newmode "$mode" 60 "${size%x*}" "${size%x*}" "${size%x*}" "${size%x*}" \
    "${size#*x}" "${size#*x}" "${size#*x}" "${size#*x}" 2>/dev/null || true
  xrandr --addmode "$output" "$mode" || fail "xrandr could not give the output $output a mode of $size"
  xrandr --delmonitor "$name" >/dev/null || fail "xrandr refused to take the monitor $name away"
  xrandr --output "$output" --mode "$mode" --fb "$size" || fail "xrandr refused to shrink the root window to $size"
  xrandr --listmonitors
  ! xrandr --listmonitors | grep -q " $name " || fail "the server still lists the monitor $name"
  [ "$(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}')" = "$size" ] ||
    fail "the root window is not $size after the unplug"
}

# frame_text ID: the window's frame, decorations included, as "WxH+X+Y", for messages.
frame_text() {
  local fx fy fw fh
  read -r fx fy fw fh <<<"$(window_frame "$1")"
  echo "${fw}x$fh+$fx+$fy"
}

# columns_on ID "WxH+X+Y": how many of the frame's columns lie on that monitor, for messages.
columns_on() {
  local fx fw mw mx from to
  read -r fx _ fw _ <<<"$(window_frame "$1")"
  IFS='x+' read -r mw _ mx _ <<<"$2"
  from=$((fx > mx ? fx : mx)) to=$((fx + fw < mx + mw ? fx + fw : mx + mw))
  echo "$((to > from ? to - from : 0)) of its $fw columns"
}
