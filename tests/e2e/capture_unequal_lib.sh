# The program's selection and window captures on a 1280 x 1024 monitor (the main one) beside a
# 1920 x 1200 one, for the tests that source this after lib.sh on a 3200x1200 screen, through
# the real keys and the real pointer: the saved picture holds exactly the screen's pixels dragged
# over or of the window clicked, at the dpi of their monitor, and the capture window opens whole
# on the available area of its monitor. The cases are one table; each test runs the program
# under one environment and takes the rows given for it.
# shellcheck shell=bash

here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
set_monitors "SMALL 1280x1024+0+0" "BIG 1920x1200+1280+0"
pattern_desktop
prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"

stop_all() {
  stop_app
  stop_message
}
trap stop_all EXIT
open_message 1581 301

# Waits for the capture window after a capture, checks that its frame lies whole on one
# monitor, saves it with Ctrl+S and moves the file to NAME.png. Sets capture.
save_shown_capture() {
  local name=$1
  capture=$(other_window "$palette")
  [ -n "$capture" ] || fail "$name: no capture window"
  local fx fy fw fh
  wait_for 30 whole_on_a_monitor "$capture" || {
    read -r fx fy fw fh <<<"$(window_frame "$capture")"
    fail "$name: the capture window's frame ${fw}x$fh+$fx+$fy does not lie whole on a monitor"
  }
  read -r fx fy fw fh <<<"$(window_frame "$capture")"
  note "$name: capture window frame ${fw}x$fh+$fx+$fy"
  save_capture
  mv "$saved" "$E2E_OUTPUT/$name.png"
}

# select_in_program NAME DPI X1 Y1 X2 Y2: Ctrl+Shift+A, the real drag, the saved picture.
select_in_program() {
  local name=$1 dpi=$2 x1=$3 y1=$4 x2=$5 y2=$6
  activate "$palette"
  xdotool key ctrl+shift+a
  wait_for 60 input_grabbed || fail "$name: the picker did not take the keyboard and the pointer"
  drag "$x1" "$y1" "$x2" "$y2"
  save_shown_capture "$name"
  same_as_screen "$name" "$E2E_OUTPUT/$name.png" "$x1" "$y1" $((x2 - x1)) $((y2 - y1)) "$dpi"
}

# window_in_program NAME DPI: Ctrl+Shift+W and a click on the other program's window. Its title
# bar changes with the focus as the program's windows hide; its inside is compared.
window_in_program() {
  local name=$1 dpi=$2 fx fy fw fh ix iy iw ih
  read -r fx fy fw fh <<<"$(window_frame "$message")"
  read -r ix iy iw ih < <(xwininfo -id "$message" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}')
  xdotool mousemove 5 5
  /usr/bin/import -window root "$E2E_OUTPUT/$name-screen.ppm"
  activate "$palette"
  xdotool key ctrl+shift+w
  wait_for 60 input_grabbed || fail "$name: the picker did not take the keyboard and the pointer"
  xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
  save_shown_capture "$name"
  # The frame with its shadow margin of 24 pixels around it.
  local size
  size=$(/usr/bin/identify -format '%w %h' "$E2E_OUTPUT/$name.png")
  [ "$size" = "$((fw + 48)) $((fh + 48))" ] || fail "$name: the picture is ${size/ /x}, the frame ${fw}x$fh with its shadow margin"
  /usr/bin/convert "$E2E_OUTPUT/$name.png" -crop "${iw}x$ih+$((24 + ix - fx))+$((24 + iy - fy))" +repage "$E2E_OUTPUT/$name-inside.png"
  same_as_screen "$name" "$E2E_OUTPUT/$name-inside.png" "$ix" "$iy" "$iw" "$ih" "$dpi" "$E2E_OUTPUT/$name-screen.ppm"
}

# The cases, one a row: the run they belong to, the environment of that run's program, what is
# captured (select X1 Y1 X2 Y2, or window), a name and the dpi that the picture must say. At
# 200 % the capture window's design size is larger than the small monitor; in the mixed run the
# small monitor is at 100 %, the large one at 150 %.
capture_unequal_cases() {
  cat <<'EOT'
factor-2 QT_SCALE_FACTOR=2 select factor-2-small 144 201 601 601 801
factor-2 QT_SCALE_FACTOR=2 select factor-2-big 144 2281 703 2797 1099
factor-2 QT_SCALE_FACTOR=2 window factor-2-window 144
mixed QT_SCREEN_SCALE_FACTORS=SMALL=1;BIG=1.5 select mixed-big 108 2283 707 2799 1101
mixed QT_SCREEN_SCALE_FACTORS=SMALL=1;BIG=1.5 select mixed-small 72 203 601 603 803
mixed QT_SCREEN_SCALE_FACTORS=SMALL=1;BIG=1.5 window mixed-window 108
EOT
}

# run_capture_unequal RUN [NAME...]: the program started afresh under the run's environment,
# the run's rows (only the named ones when names are given) taken in turn, then Ctrl+Q.
run_capture_unequal() {
  local run=$1 row_run environment kind name dpi rest rows started=0 count=0
  shift
  rows=$(capture_unequal_cases)
  while read -r row_run environment kind name dpi rest; do
    [ "$row_run" = "$run" ] || continue
    if [ $# -gt 0 ]; then
      printf '%s\n' "$@" | grep -qxF -- "$name" || continue
    fi
    if [ $started = 0 ]; then
      note "$run: the program under $environment"
      rm -f "$prefs"
      export "${environment?}"
      start_to_palette
      trap stop_all EXIT
      started=1
    fi
    count=$((count + 1))
    case $kind in
      # shellcheck disable=SC2086
      select) select_in_program "$name" "$dpi" $rest ;;
      window) window_in_program "$name" "$dpi" ;;
      *) fail "no kind of case $kind" ;;
    esac
  done <<<"$rows"
  [ "$count" -gt 0 ] || fail "no case in the run $run"
  activate "$palette"
  xdotool key ctrl+q
  wait_exit 60 || fail "the program still runs 60 s after Ctrl+Q"
}
