#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The screenshot command on two monitors of different sizes, a 1280 x 1024 one and a 1920 x 1200
# one, each in turn the main monitor, at 100 %, 150 % and 200 % and at mixed ratios: a selection
# dragged with the real pointer, and a clicked window, hold exactly the screen's pixels under
# them, at the dpi of their monitor. The desktop shows a picture whose every pixel differs from
# its neighbours, so a picture shifted by a monitor's width, or by one pixel, cannot pass.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
stop_all() {
  stop_tool
  stop_message
}
trap stop_all EXIT

# A plain window of another program to click.
open_message 300 300

# capture_window NAME DPI X Y [VAR=VALUE...]: the window moved to root X,Y and clicked in the
# picker; the picture must be its frame's pixels as the screen showed them.
capture_window() {
  local name=$1 dpi=$2 x=$3 y=$4
  shift 4
  xdotool windowmove --sync "$message" "$x" "$y" 2>/dev/null || xdotool windowmove "$message" "$x" "$y"
  local fx fy fw fh
  read -r fx fy fw fh <<<"$(window_frame "$message")"
  xdotool mousemove 5 5
  /usr/bin/import -window root "$E2E_OUTPUT/$name-screen.png"
  start_picker "$name" "$@" "$tool" -iowx "$captures/$name.png"
  xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)) click 1
  wait_tool
  [ "$tool_status" = 0 ] || fail "$name: the window capture ended with $tool_status: $(cat "$E2E_OUTPUT/$name.out")"
  same_as_screen "$name" "$captures/$name.png" "$fx" "$fy" "$fw" "$fh" "$dpi" "$E2E_OUTPUT/$name-screen.png"
  park_window
}
# Out of the way of every selection: on the large monitor, right of them and above them.
park_window() { xdotool windowmove --sync "$message" $((bx + 1600)) 100 2>/dev/null || xdotool windowmove "$message" $((bx + 1600)) 100; }

# layout NAME SMALL_X BIG_X: the 1280 x 1024 monitor SMALL at SMALL_X and the 1920 x 1200 one
# BIG at BIG_X; the first named is the main monitor.
for layout in "small-main 0 1280" "big-main 1920 0"; do
  read -r lname sx bx <<<"$layout"
  xrandr --delmonitor SMALL >/dev/null 2>&1 || true
  xrandr --delmonitor BIG >/dev/null 2>&1 || true
  if [ "$lname" = small-main ]; then
    set_monitors "SMALL 1280x1024+$sx+0" "BIG 1920x1200+$bx+0"
  else
    set_monitors "BIG 1920x1200+$bx+0" "SMALL 1280x1024+$sx+0"
  fi
  park_window
  pattern_desktop
  xrdb -remove 2>/dev/null || true
  # Each row: a name, the dpi on SMALL and on BIG, and the environment of the tool.
  while read -r setting small_dpi big_dpi env_words; do
    # shellcheck disable=SC2086
    select_area "$lname-$setting-small" "$small_dpi" $((sx + 201)) 601 $((sx + 601)) 801 $env_words
    # shellcheck disable=SC2086
    select_area "$lname-$setting-big" "$big_dpi" $((bx + 1517)) 1099 $((bx + 1001)) 703 $env_words
  done <<EOT
100 72 72 QT_SCALE_FACTOR=1
150 108 108 QT_SCALE_FACTOR=1.5
200 144 144 QT_SCALE_FACTOR=2
mixed-2-1 144 72 QT_SCREEN_SCALE_FACTORS=SMALL=2;BIG=1
mixed-1-1.5 72 108 QT_SCREEN_SCALE_FACTORS=SMALL=1;BIG=1.5
EOT
  capture_window "$lname-window-small" 144 $((sx + 101)) 301 QT_SCREEN_SCALE_FACTORS='SMALL=2;BIG=1'
  capture_window "$lname-window-big" 108 $((bx + 1001)) 503 QT_SCALE_FACTOR=1.5

  note "$lname: the same through the X resources: Xft.dpi 144 and 192, and 144 rounded to 2"
  echo 'Xft.dpi: 144' | xrdb -merge
  select_area "$lname-xft144-small" 108 $((sx + 201)) 601 $((sx + 601)) 801
  select_area "$lname-xft144-big" 108 $((bx + 1001)) 703 $((bx + 1517)) 1099
  select_area "$lname-xft144-round" 144 $((bx + 3)) 5 $((bx + 911)) 1003 QT_SCALE_FACTOR_ROUNDING_POLICY=Round
  echo 'Xft.dpi: 192' | xrdb -merge
  select_area "$lname-xft192-small" 144 $((sx + 201)) 601 $((sx + 601)) 801
  capture_window "$lname-xft192-window" 144 $((sx + 1011)) 707
done
exit 0
