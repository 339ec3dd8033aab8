# Windows dragged by their title bar with the real pointer from one monitor onto another of
# another ratio or size, for the tests that source this after lib.sh. The monitors are RandR
# monitors on the one X screen, each with its own ratio (QT_SCREEN_SCALE_FACTORS by monitor
# name), as a user sets them; Qt moves a window to the other screen as it is dragged across.
# shellcheck shell=bash
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"

# Lays out the monitors (NAME WxH+X+Y, the main one first) and gives each its ratio (NAME=R;...).
use_monitors() {
  local ratios=$1
  shift
  set_monitors "$@"
  export QT_SCREEN_SCALE_FACTORS=$ratios
}

# lay_out_again NAME "WxH+X+Y": lays the monitor NAME out again at that size and place, as a change
# of its resolution does: the toolkit keeps the screen it knew, now of another geometry, and the
# windows on it stay there (relay_monitor.c). Returns once the server lists it so.
lay_out_again() {
  local size=${2%%+*} at=${2#*+}
  at=${at/+/\\+}
  "$(helper relay_monitor -lxcb -lxcb-randr)" "$1" "$2" || fail "the monitor $1 could not be laid out again at $2"
  xrandr --listmonitors | grep -Eq " $1 ${size%x*}/[0-9]+x${size#*x}/[0-9]+\+$at( |\$)" ||
    fail "the server does not list the monitor $1 at $2: $(xrandr --listmonitors | tr '\n' ' ')"
}

# The window manager has framed the window: its title bar is there to be dragged.
framed() {
  local top
  read -r _ _ top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | sed 's/,//g')
  [ -n "$top" ] && [ "$top" -gt 0 ]
}

# title_drag ID X Y: presses on the middle of the window's title bar, moves the pointer in steps
# and lets go, so that the frame's top-left corner comes to X,Y.
title_drag() {
  local id=$1 x=$2 y=$3 fx fy fw fh top
  activate "$id"
  read -r fx fy fw fh <<<"$(window_frame "$id")"
  read -r _ _ top _ < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  drag_frame "$id" "$fx" "$fy" "$fw" "$fh" $((fx + fw / 2)) $((fy + top / 2)) "$x" "$y"
}

# drag_frame ID FX FY FW FH GRAB_X GRAB_Y X Y: presses on GRAB_X,GRAB_Y of the frame at FX,FY,
# moves the pointer in steps and lets go, so that the frame's top-left corner comes to X,Y.
drag_frame() {
  local id=$1 fx=$2 fy=$3 fw=$4 fh=$5 grab_x=$6 grab_y=$7 x=$8 y=$9 step
  note "drag of $id from its frame at $fx,$fy (${fw}x$fh) to $x,$y"
  xdotool mousemove "$grab_x" "$grab_y"
  xdotool mousedown 1
  for step in $(seq 1 12); do
    xdotool mousemove $((grab_x + (x - fx) * step / 12)) $((grab_y + (y - fy) * step / 12))
    sleep 0.05
  done
  xdotool mouseup 1
}

# The window's least and most size as its hints tell the window manager: "MINW MINH MAXW MAXH".
size_limits() {
  xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size/ { minw = $(NF - 2); minh = $NF }
    /maximum size/ { maxw = $(NF - 2); maxh = $NF } END { print minw + 0, minh + 0, maxw + 0, maxh + 0 }'
}

# follows ID WIDTH HEIGHT SLACK: the window's inside is WIDTH pixels wide and HEIGHT high, give or
# take SLACK rows (a menu bar's height in points may differ by one between ratios), and its hints
# hold it at that size, which the user cannot change.
follows() {
  local X Y WIDTH HEIGHT
  client_area "$1"
  [ "$WIDTH" = "$2" ] && [ "$HEIGHT" -ge $(($3 - $4)) ] && [ "$HEIGHT" -le $(($3 + $4)) ] &&
    [ "$(size_limits "$1")" = "$WIDTH $HEIGHT $WIDTH $HEIGHT" ]
}

# on_monitor ID "WxH+X+Y": the window's inside has its centre on that monitor.
on_monitor() {
  local X Y WIDTH HEIGHT g=$2 mw mh mx my cx cy
  client_area "$1"
  IFS='x+' read -r mw mh mx my <<<"$g"
  cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
  [ "$cx" -ge "$mx" ] && [ "$cx" -lt $((mx + mw)) ] && [ "$cy" -ge "$my" ] && [ "$cy" -lt $((my + mh)) ]
}

# move_fixed_window NAME ID POINTS_WIDE FROM_RATIO X Y MONITOR TO_RATIO: drags a window that the
# user cannot resize onto the monitor "WxH+X+Y" at the ratio TO_RATIO, its frame's corner to X,Y;
# fails unless it lands there at its size in points: POINTS_WIDE points wide and as many points
# high as it was, in the new monitor's pixels, with its limits at that size. Sets HEIGHT_AFTER to
# its height there.
move_fixed_window() {
  local name=$1 id=$2 points=$3 from=$4 x=$5 y=$6 monitor=$7 to=$8 X Y WIDTH HEIGHT width height slack
  client_area "$id"
  note "$name: ${WIDTH}x$HEIGHT at ratio $from, limits $(size_limits "$id")"
  width=$(awk -v p="$points" -v r="$to" 'BEGIN { printf "%d", p * r + 0.5 }')
  height=$(awk -v h="$HEIGHT" -v f="$from" -v r="$to" 'BEGIN { printf "%d", h / f * r + 0.5 }')
  slack=$(awk -v f="$from" -v r="$to" 'BEGIN { printf "%d", r + r / f + 0.999 }')
  title_drag "$id" "$x" "$y"
  wait_for 30 on_monitor "$id" "$monitor" || fail "$name: the drag did not bring the window onto the monitor $monitor"
  if ! wait_for 30 follows "$id" "$width" "$height" "$slack"; then
    client_area "$id"
    fail "$name: on the monitor at ratio $to the window is ${WIDTH}x$HEIGHT pixels with limits $(size_limits "$id"), not ${width}x$height ($points points wide, as high as before)"
  fi
  client_area "$id"
  note "$name: ${WIDTH}x$HEIGHT at ratio $to"
  # shellcheck disable=SC2034 # read by the tests
  HEIGHT_AFTER=$HEIGHT
}

# The palette's swatch, in the shape's colour (&h7F007F), lies where its layout puts it in points
# at the ratio given: its middle, 112 by 59 points into the content (the palette's lowest 112
# points), is painted so.
swatch_shown() {
  local X Y WIDTH HEIGHT px py
  client_area "$palette"
  px=$(awk -v x="$X" -v r="$1" 'BEGIN { printf "%d", x + 112 * r }')
  py=$(awk -v y="$Y" -v h="$HEIGHT" -v r="$1" 'BEGIN { printf "%d", y + h - 112 * r + 59 * r }')
  /usr/bin/import -window root -crop "1x1+$px+$py" +repage "$E2E_OUTPUT/swatch-middle.png"
  purple "$E2E_OUTPUT/swatch-middle.png" 0 0
}

# Opens the key-code window with Ctrl+K from the palette; sets keywin.
open_key_window() {
  activate "$palette"
  xdotool key ctrl+k
  keywin=$(wait_window "Nom Code Touche" 30) || fail "the key-code window did not open"
  wait_for 30 framed "$keywin" || fail "the key-code window has no title bar to drag"
}

# Opens the preferences window through the palette's File menu, by keys; sets prefwin.
open_preferences() {
  activate "$palette"
  xdotool key alt Down
  wait_for 10 open_menu >/dev/null || fail "the File menu did not open"
  xdotool key Down Down Return
  prefwin=$(wait_window "Préférences…" 30) || fail "the preferences window did not open"
  wait_for 30 framed "$prefwin" || fail "the preferences window has no title bar to drag"
}

# whole_on ID "WxH+X+Y": the window's frame lies whole on that monitor.
whole_on() {
  local fx fy fw fh mw mh mx my
  read -r fx fy fw fh <<<"$(window_frame "$1")"
  IFS='x+' read -r mw mh mx my <<<"$2"
  [ "$fx" -ge "$mx" ] && [ "$fy" -ge "$my" ] && [ $((fx + fw)) -le $((mx + mw)) ] && [ $((fy + fh)) -le $((my + mh)) ]
}

# open_capture_whole_on MONITOR: starts the program, takes a capture and waits for its window to
# lie whole on the monitor "WxH+X+Y"; sets points_width and points_height to its inside there.
open_capture_whole_on() {
  local X Y WIDTH HEIGHT
  start_to_palette
  take_capture
  wait_for 30 whole_on "$capture" "$1" || fail "the capture window did not open whole on the monitor $1"
  client_area "$capture"
  points_width=$WIDTH points_height=$HEIGHT
  note "opened: inside ${WIDTH}x$HEIGHT, limits $(size_limits "$capture")"
}

# same_points RATIO: the capture window's inside is its first size in points at RATIO, within a
# point.
same_points() {
  local ratio=$1
  client_area "$capture"
  awk -v w="$WIDTH" -v h="$HEIGHT" -v pw="$points_width" -v ph="$points_height" -v r="$ratio" \
    'BEGIN { exit !(w >= (pw - 1) * r && w <= (pw + 1) * r && h >= (ph - 1) * r && h <= (ph + 1) * r) }'
}

# move_capture_window NAME X Y MONITOR: drags the capture window by its title bar so that its
# frame's corner comes to X,Y on the monitor "WxH+X+Y"; fails unless it then lies whole there.
move_capture_window() {
  local name=$1 x=$2 y=$3 monitor=$4 X Y WIDTH HEIGHT
  title_drag "$capture" "$x" "$y"
  if ! wait_for 30 whole_on "$capture" "$monitor"; then
    read -r X Y WIDTH HEIGHT <<<"$(window_frame "$capture")"
    fail "$name: the capture window's frame ${WIDTH}x$HEIGHT+$X+$Y does not lie whole on the monitor $monitor"
  fi
  client_area "$capture"
  note "$name: capture window inside ${WIDTH}x$HEIGHT+$X+$Y"
}
