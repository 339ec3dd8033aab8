#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# The resolution that the screenshot command stamps on two monitors of different ratios, LEFT
# (the main monitor) at 2 and RIGHT at 1: the whole desktop says the main monitor's 144 dpi, a
# selection or a window says the dpi of the monitor that holds it. With Xft.dpi at 192 and no
# factor of its own, every monitor is at 2.
# shellcheck source=lib.sh
source "$E2E_LIB"

# shellcheck source=picker_lib.sh
source "$(dirname "$E2E_LIB")/picker_lib.sh"
split_monitors
export QT_SCREEN_SCALE_FACTORS='LEFT=2;RIGHT=1'

dpi() { /usr/bin/identify -units PixelsPerInch -format '%[fx:round(resolution.x)] %[fx:round(resolution.y)]' "$1"; }

trap stop_tool EXIT

# Drags a selection between two root points and prints the picture's "WxH" and dpi.
select_between() {
  local name=$1 x1=$2 y1=$3 x2=$4 y2=$5
  start_picker "$name" "$tool" -sx "$out/$name.png"
  drag "$x1" "$y1" "$x2" "$y2"
  wait_tool
  [ "$tool_status" = 0 ] || fail "$name: the selection ended with $tool_status: $(cat "$E2E_OUTPUT/$name.out")"
  echo "$(/usr/bin/identify -format '%wx%h' "$out/$name.png") $(dpi "$out/$name.png")"
}

note "the whole desktop: the main monitor's ratio"
"$tool" -x "$out/desktop.png" || fail "screencapture of the desktop ended with $?"
[ "$(dpi "$out/desktop.png")" = "144 144" ] || fail "the desktop says $(dpi "$out/desktop.png") dpi, not the main monitor's 144"

note "a selection on each monitor"
left=$(select_between left 200 200 600 400)
note "left: $left"
[ "${left#* }" = "144 144" ] || fail "a selection on the monitor at ratio 2 says ${left#* } dpi"
right=$(select_between right 1500 200 1900 400)
note "right: $right"
[ "${right#* }" = "72 72" ] || fail "a selection on the monitor at ratio 1 says ${right#* } dpi"

note "Xft.dpi 192 alone: every monitor at 2"
unset QT_SCREEN_SCALE_FACTORS
echo 'Xft.dpi: 192' | xrdb -merge
"$tool" -x "$out/xft.png" || fail "screencapture of the desktop ended with $?"
[ "$(dpi "$out/xft.png")" = "144 144" ] || fail "with Xft.dpi 192 the desktop says $(dpi "$out/xft.png") dpi"
right=$(select_between xft-right 1500 200 1900 400)
note "right: $right"
[ "$right" = "400x200 144 144" ] || fail "with Xft.dpi 192 a selection on the right is $right"
exit 0
