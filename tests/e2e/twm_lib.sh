# For the tests run under twm (a line "# e2e-wm: twm"), sourced after monitor_move_lib.sh: twm
# keeps no list of the windows it manages, says nothing of the frames it draws nor of the active
# window, and focuses what it is told to. A window's frame is the window that twm put it in.
# shellcheck shell=bash

# The program's windows that are shown, one decimal id a line.
app_windows() {
  [ -n "$app_pid" ] || return 0
  xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true
}

active_window() { xdotool getwindowfocus 2>/dev/null || true; }

activate() {
  xdotool windowraise "$1" 2>/dev/null || true
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  wait_for 30 is_active "$1" || note "window $1 does not have the focus after 30 s"
}

# The window that twm framed the window in; the window itself while it has no frame.
frame_of() {
  local parent
  parent=$(xwininfo -id "$1" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  if [ -z "$parent" ] || xwininfo -id "$parent" | grep -q '(the root window)'; then
    echo "$1"
  else
    printf '%d\n' "$parent"
  fi
}

framed() { [ "$(frame_of "$1")" != "$1" ]; }

# The frame's outer edge, its border included: "X Y WIDTH HEIGHT".
window_frame() {
  xwininfo -id "$(frame_of "$1")" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} /Border width:/{b=$NF}
    END{print x - b, y - b, w + 2 * b, h + 2 * b}'
}

# title_drag ID X Y: presses on the middle of the window's title bar, moves the pointer in steps
# and lets go, so that the frame's top-left corner comes to X,Y.
title_drag() {
  local id=$1 x=$2 y=$3 fx fy fw fh X Y WIDTH HEIGHT
  read -r fx fy fw fh <<<"$(window_frame "$id")"
  client_area "$id"
  drag_frame "$id" "$fx" "$fy" "$fw" "$fh" $((fx + fw / 2)) $(((fy + Y) / 2)) "$x" "$y"
}
