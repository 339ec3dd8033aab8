#!/usr/bin/env bash
# e2e-screen: 3200x1200x24
# The program's selection and window captures on a 1280 x 1024 monitor (the main one) beside a
# 1920 x 1200 one, at 200 % and at mixed ratios, through the real keys and the real pointer: the
# saved picture holds exactly the screen's pixels dragged over or of the window clicked, at the
# dpi of their monitor, and the capture window opens whole on the available area of its monitor
# (at 200 % its design size is larger than the small monitor).
# shellcheck source=lib.sh
source "$E2E_LIB"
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
  wait_for 10 whole_on_a_monitor "$capture" || {
    read -r fx fy fw fh <<<"$(window_frame "$capture")"
    fail "$name: the capture window's frame ${fw}x$fh+$fx+$fy does not lie whole on a monitor"
  }
  read -r fx fy fw fh <<<"$(window_frame "$capture")"
  note "$name: capture window frame ${fw}x$fh+$fx+$fy"
  screenshot "$name-window"
  save_capture
  mv "$saved" "$E2E_OUTPUT/$name.png"
}

# select_in_program NAME DPI X1 Y1 X2 Y2: Ctrl+Shift+A, the real drag, the saved picture.
select_in_program() {
  local name=$1 dpi=$2 x1=$3 y1=$4 x2=$5 y2=$6
  activate "$palette"
  xdotool key ctrl+shift+a
  wait_for 20 input_grabbed || fail "$name: the picker did not take the keyboard and the pointer"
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
  screenshot "$name-screen"
  activate "$palette"
  xdotool key ctrl+shift+w
  wait_for 20 input_grabbed || fail "$name: the picker did not take the keyboard and the pointer"
  xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
  save_shown_capture "$name"
  # The frame with its shadow margin of 24 pixels around it.
  local size
  size=$(/usr/bin/identify -format '%w %h' "$E2E_OUTPUT/$name.png")
  [ "$size" = "$((fw + 48)) $((fh + 48))" ] || fail "$name: the picture is ${size/ /x}, the frame ${fw}x$fh with its shadow margin"
  /usr/bin/convert "$E2E_OUTPUT/$name.png" -crop "${iw}x$ih+$((24 + ix - fx))+$((24 + iy - fy))" +repage "$E2E_OUTPUT/$name-inside.png"
  same_as_screen "$name" "$E2E_OUTPUT/$name-inside.png" "$ix" "$iy" "$iw" "$ih" "$dpi" "$E2E_OUTPUT/$name-screen.png"
}

quit_program() {
  activate "$palette"
  xdotool key ctrl+q
  wait_exit 15 || fail "the program still runs 15 s after Ctrl+Q"
}

note "200 %: the capture window's design size is larger than the small monitor"
rm -f "$prefs"
QT_SCALE_FACTOR=2 start_to_palette
trap stop_all EXIT
select_in_program factor-2-small 144 201 601 601 801
select_in_program factor-2-big 144 2281 703 2797 1099
window_in_program factor-2-window 144
quit_program

note "mixed: the small monitor at 100 %, the large one at 150 %"
rm -f "$prefs"
QT_SCREEN_SCALE_FACTORS='SMALL=1;BIG=1.5' start_to_palette
select_in_program mixed-big 108 2283 707 2799 1101
select_in_program mixed-small 72 203 601 603 803
window_in_program mixed-window 108
quit_program
exit 0
