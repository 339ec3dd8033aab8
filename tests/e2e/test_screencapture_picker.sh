#!/usr/bin/env bash
# The screenshot command's picker on its own: a selection cancelled with Escape or a right click,
# a dragged rectangle, and a clicked window without and with its shadow.
# shellcheck source=lib.sh
source "$E2E_LIB"

# shellcheck source=picker_lib.sh
source "$(dirname "$E2E_LIB")/picker_lib.sh"

png_size() { /usr/bin/identify -format '%wx%h' "$1"; }
# Only the finished capture is left behind: no temporary file of the save.
only_file() { [ "$(find "$out" -mindepth 1 | wc -l)" = "$1" ]; }

trap stop_tool EXIT
# lib.sh's start_app replaces the exit trap; this one stops both.
stop_both() { stop_tool; stop_app; }

note "selection cancelled with Escape"
start_picker escape "$tool" -sx "$out/escape.png"
xdotool key Escape
wait_tool
[ "$tool_status" != 0 ] || fail "a cancelled selection ended with status 0"
[ ! -e "$out/escape.png" ] || fail "a cancelled selection wrote a file"
only_file 0 || fail "a cancelled selection left files: $(ls -A "$out")"

note "selection cancelled with a right click"
start_picker right "$tool" -sx "$out/right.png"
xdotool mousemove 300 300 click 3
wait_tool
[ "$tool_status" != 0 ] || fail "a right click ended with status 0"
[ ! -e "$out/right.png" ] || fail "a right click wrote a file"

note "selection dragged from 100,120 to 300,220"
start_picker drag "$tool" -sx "$out/drag.png"
drag 100 120 300 220
wait_tool
[ "$tool_status" = 0 ] || fail "the dragged selection ended with $tool_status: $(cat "$E2E_OUTPUT/drag.out")"
[ "$(png_size "$out/drag.png")" = 200x100 ] || fail "the dragged selection is $(png_size "$out/drag.png")"
rm -f "$out/drag.png"

note "a clicked window, without and with its shadow"
start_to_palette
trap stop_both EXIT
geometry=$(xdotool getwindowgeometry "$palette")
note "$geometry"
read -r px py < <(xdotool getwindowgeometry --shell "$palette" | awk -F= '/^X=/ {x=$2} /^Y=/ {y=$2} END {print x, y}')
client_size=$(xdotool getwindowgeometry --shell "$palette" | awk -F= '/^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2} END {print w "x" h}')
read -r fl fr ft fb < <(xprop -id "$palette" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
frame_w=$(( ${client_size%x*} + fl + fr ))
frame_h=$(( ${client_size#*x} + ft + fb ))
start_picker window "$tool" -iwox "$out/window.png"
xdotool mousemove $((px + 10)) $((py + 10)) click 1
wait_tool
[ "$tool_status" = 0 ] || fail "the window capture ended with $tool_status: $(cat "$E2E_OUTPUT/window.out")"
[ "$(png_size "$out/window.png")" = "${frame_w}x${frame_h}" ] ||
  fail "the window capture is $(png_size "$out/window.png"), its frame ${frame_w}x${frame_h}"

start_picker shadow "$tool" -iwx "$out/shadow.png"
xdotool mousemove $((px + 10)) $((py + 10)) click 1
wait_tool
[ "$tool_status" = 0 ] || fail "the window capture with a shadow ended with $tool_status"
[ "$(png_size "$out/shadow.png")" = "$((frame_w + 48))x$((frame_h + 48))" ] ||
  fail "the window with its shadow is $(png_size "$out/shadow.png")"
rm -f "$out/window.png" "$out/shadow.png"
stop_app
exit 0
