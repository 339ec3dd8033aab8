# The screenshot command's picker driven with the real pointer, for the tests that source this
# after lib.sh and desktop_pattern_lib.sh: a selection dragged, or a window clicked, checked
# against the screen's own pixels.
# shellcheck shell=bash

# shellcheck source=screencapture_lib.sh
source "$(dirname "$E2E_LIB")/screencapture_lib.sh"
captures=$out
grab_helper=$(helper grab_input -lX11)

# True while some client holds both the keyboard and the pointer.
input_grabbed() { "$grab_helper" probe; }

# Starts the tool with the letters and file given (an environment may come first, as with env)
# and waits until its picker holds the keyboard and the pointer.
start_picker() {
  local name=$1
  shift
  env "$@" >"$E2E_OUTPUT/$name.out" 2>&1 &
  tool_pid=$!
  local end=$(($EPOCHSECONDS + 60))
  until input_grabbed; do
    ours "$tool_pid" || fail "$name: screencapture ended before its picker took the input: $(cat "$E2E_OUTPUT/$name.out")"
    [ "$EPOCHSECONDS" -lt "$end" ] || fail "$name: the picker did not take the keyboard and the pointer"
    sleep 0.1
  done
}

# Waits for the tool to end and sets tool_status.
tool_status=''
wait_tool() {
  local end=$(($EPOCHSECONDS + 60))
  while ours "$tool_pid" && [ "$EPOCHSECONDS" -lt "$end" ]; do sleep 0.1; done
  ours "$tool_pid" && fail "screencapture still runs"
  tool_status=0
  wait "$tool_pid" 2>/dev/null || tool_status=$?
  tool_pid=''
}

# Drags with button 1 from X1,Y1 to X2,Y2 in a few steps, the button held meanwhile.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 step
  xdotool mousemove "$x1" "$y1"
  xdotool mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $((x1 + (x2 - x1) * step / 4)) $((y1 + (y2 - y1) * step / 4))
  done
  xdotool mouseup 1
}

# select_area NAME DPI X1 Y1 X2 Y2 [VAR=VALUE...]: the tool, under that environment, takes the
# selection dragged from X1,Y1 to X2,Y2, which must be the screen's pixels from the pressed one
# up to the released one, at DPI.
select_area() {
  local name=$1 dpi=$2 x1=$3 y1=$4 x2=$5 y2=$6
  shift 6
  start_picker "$name" "$@" "$tool" -sx "$captures/$name.png"
  drag "$x1" "$y1" "$x2" "$y2"
  wait_tool
  [ "$tool_status" = 0 ] || fail "$name: the selection ended with $tool_status: $(cat "$E2E_OUTPUT/$name.out")"
  local x=$((x1 < x2 ? x1 : x2)) y=$((y1 < y2 ? y1 : y2))
  same_as_screen "$name" "$captures/$name.png" "$x" "$y" $((x2 > x1 ? x2 - x1 : x1 - x2)) $((y2 > y1 ? y2 - y1 : y1 - y2)) "$dpi"
}

# The frame of a managed window, decorations included, in root pixels: "X Y W H".
window_frame() {
  local x y w h fl fr ft fb
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}')
  read -r fl fr ft fb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
}

# The window's frame lies on the monitors listed by the server, whole on one of them.
whole_on_a_monitor() {
  local fx fy fw fh mw mh mx my
  read -r fx fy fw fh <<<"$(window_frame "$1")"
  while read -r mw mh mx my; do
    [ "$fx" -ge "$mx" ] && [ "$fy" -ge "$my" ] && [ $((fx + fw)) -le $((mx + mw)) ] && [ $((fy + fh)) -le $((my + mh)) ] && return 0
  done < <(xrandr --listmonitors | sed -n 's/.* \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9]*\)+\([0-9]*\).*/\1 \2 \3 \4/p')
  return 1
}

# Opens a plain window of another program at root X,Y, to be clicked in the picker. Sets
# message to its id and message_pid to its process, which stop_message ends.
message='' message_pid=''
open_message() {
  xmessage -geometry "+$1+$2" "a window to capture" &
  message_pid=$!
  message=''
  for _ in $(seq 100); do
    message=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1 || true)
    [ -n "$message" ] && break
    sleep 0.1
  done
  [ -n "$message" ] || fail "xmessage showed no window"
}
stop_message() {
  stop_ours "$message_pid"
  message_pid=''
}
