# The screenshot command on two monitors of different sizes, a 1280 x 1024 one (SMALL) and a
# 1920 x 1200 one (BIG), for the tests that source this after lib.sh on a 3200x1200 screen: a
# selection dragged with the real pointer, and a clicked window, hold exactly the screen's pixels
# under them, at the dpi of their monitor. The desktop shows a picture whose every pixel differs
# from its neighbours, so a picture shifted by a monitor's width, or by one pixel, cannot pass.
# The cases are one table; each test runs the rows of one layout and one group.
# shellcheck shell=bash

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

# capture_window NAME DPI X Y [VAR=VALUE...]: the window moved to root X,Y and clicked in the
# picker; the picture must be its frame's pixels as the screen showed them.
capture_window() {
  local name=$1 dpi=$2 x=$3 y=$4
  shift 4
  xdotool windowmove --sync "$message" "$x" "$y" 2>/dev/null || xdotool windowmove "$message" "$x" "$y"
  local fx fy fw fh
  read -r fx fy fw fh <<<"$(window_frame "$message")"
  xdotool mousemove 5 5
  /usr/bin/import -window root "$E2E_OUTPUT/$name-screen.ppm"
  start_picker "$name" "$@" "$tool" -iowx "$captures/$name.png"
  xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)) click 1
  wait_tool
  [ "$tool_status" = 0 ] || fail "$name: the window capture ended with $tool_status: $(cat "$E2E_OUTPUT/$name.out")"
  same_as_screen "$name" "$captures/$name.png" "$fx" "$fy" "$fw" "$fh" "$dpi" "$E2E_OUTPUT/$name-screen.ppm"
  park_window
}
# Out of the way of every selection: on the large monitor, right of them and above them.
park_window() {
  xdotool windowmove --sync "$message" $((bx + 1600)) 100 2>/dev/null || xdotool windowmove "$message" $((bx + 1600)) 100
}

# unequal_layout NAME: small-main lays the 1280 x 1024 monitor at 0 and the 1920 x 1200 one
# right of it, the small one main; big-main the other way round, the big one main. Sets sx and
# bx to their left edges, shows the desktop's pattern and another program's window to click.
sx='' bx=''
unequal_layout() {
  case $1 in
    small-main) sx=0 bx=1280 ;;
    big-main) sx=1920 bx=0 ;;
    *) fail "no layout $1" ;;
  esac
  if [ "$1" = small-main ]; then
    set_monitors "SMALL 1280x1024+$sx+0" "BIG 1920x1200+$bx+0"
  else
    set_monitors "BIG 1920x1200+$bx+0" "SMALL 1280x1024+$sx+0"
  fi
  open_message 300 300
  park_window
  pattern_desktop
}

# The cases for the layout set, one a row: a group, a name, the X resources' Xft.dpi (- for
# none), the dpi that the picture must say, what is captured (select X1 Y1 X2 Y2, or window X Y
# for the window moved there), and the environment of the tool.
unequal_cases() {
  cat <<EOT
factors-small 100-small - 72 select $((sx + 201)) 601 $((sx + 601)) 801 QT_SCALE_FACTOR=1
factors-big 100-big - 72 select $((bx + 1517)) 1099 $((bx + 1001)) 703 QT_SCALE_FACTOR=1
factors-small 150-small - 108 select $((sx + 201)) 601 $((sx + 601)) 801 QT_SCALE_FACTOR=1.5
factors-big 150-big - 108 select $((bx + 1517)) 1099 $((bx + 1001)) 703 QT_SCALE_FACTOR=1.5
factors-small 200-small - 144 select $((sx + 201)) 601 $((sx + 601)) 801 QT_SCALE_FACTOR=2
factors-big 200-big - 144 select $((bx + 1517)) 1099 $((bx + 1001)) 703 QT_SCALE_FACTOR=2
mixed-selections mixed-2-1-small - 144 select $((sx + 201)) 601 $((sx + 601)) 801 QT_SCREEN_SCALE_FACTORS=SMALL=2;BIG=1
mixed-selections mixed-2-1-big - 72 select $((bx + 1517)) 1099 $((bx + 1001)) 703 QT_SCREEN_SCALE_FACTORS=SMALL=2;BIG=1
mixed-selections mixed-1-1.5-small - 72 select $((sx + 201)) 601 $((sx + 601)) 801 QT_SCREEN_SCALE_FACTORS=SMALL=1;BIG=1.5
mixed-selections mixed-1-1.5-big - 108 select $((bx + 1517)) 1099 $((bx + 1001)) 703 QT_SCREEN_SCALE_FACTORS=SMALL=1;BIG=1.5
mixed-windows window-small - 144 window $((sx + 101)) 301 QT_SCREEN_SCALE_FACTORS=SMALL=2;BIG=1
mixed-windows window-big - 108 window $((bx + 1001)) 503 QT_SCALE_FACTOR=1.5
xft144 xft144-small 144 108 select $((sx + 201)) 601 $((sx + 601)) 801
xft144 xft144-big 144 108 select $((bx + 1001)) 703 $((bx + 1517)) 1099
xft144 xft144-round 144 144 select $((bx + 3)) 5 $((bx + 911)) 1003 QT_SCALE_FACTOR_ROUNDING_POLICY=Round
xft192 xft192-small 192 144 select $((sx + 201)) 601 $((sx + 601)) 801
xft192 xft192-window 192 144 window $((sx + 1011)) 707
EOT
}

# run_unequal_cases LAYOUT GROUP: the rows of the group, on the layout.
run_unequal_cases() {
  local layout=$1 group=$2 rows row_group name xft dpi kind rest words count=0
  unequal_layout "$layout"
  rows=$(unequal_cases)
  while read -r row_group name xft dpi kind rest; do
    [ "$row_group" = "$group" ] || continue
    count=$((count + 1))
    name="$layout-$name"
    if [ "$xft" = - ]; then
      xrdb -remove 2>/dev/null || true
    else
      echo "Xft.dpi: $xft" | xrdb -merge
    fi
    note "$name: Xft.dpi $xft, $kind $rest"
    read -ra words <<<"$rest"
    case $kind in
      select) select_area "$name" "$dpi" "${words[@]}" ;;
      window) capture_window "$name" "$dpi" "${words[@]}" ;;
      *) fail "no kind of case $kind" ;;
    esac
  done <<<"$rows"
  [ "$count" -gt 0 ] || fail "no case in the group $group"
}
