#!/usr/bin/env bash
# The screenshot command on its own: the whole screen, a dragged rectangle, a clicked window,
# cancelling with Escape or a right click, and refused arguments.
# shellcheck source=lib.sh
source "$E2E_LIB"

# shellcheck source=screencapture_lib.sh
source "$(dirname "$E2E_LIB")/screencapture_lib.sh"

screen_size=$(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}')
note "screen is $screen_size"

png_size() { /usr/bin/identify -format '%wx%h' "$1"; }
# Only the finished capture is left behind: no temporary file of the save.
only_file() { [ "$(find "$out" -mindepth 1 | wc -l)" = "$1" ]; }

trap stop_tool EXIT
# lib.sh's start_app replaces the exit trap; this one stops both.
stop_both() { stop_tool; stop_app; }

# Starts the tool in the background and waits until its full-screen picker is shown.
start_picker() {
  "$tool" "$@" >"$E2E_OUTPUT/tool.out" 2>&1 &
  tool_pid=$!
  local w
  for _ in $(seq 100); do
    for w in $(xwininfo -root -children 2>/dev/null | grep -o '^ *0x[0-9a-f]*'); do
      [ "$(window_pid "$w")" = "$tool_pid" ] && viewable "$w" && { sleep 0.5; return 0; }
    done
    kill -0 "$tool_pid" 2>/dev/null || fail "screencapture ended before showing its picker"
    sleep 0.1
  done
  fail "screencapture showed no picker"
}

# Waits for the tool to end and sets tool_status.
tool_status=''
wait_tool() {
  for _ in $(seq 100); do kill -0 "$tool_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$tool_pid" 2>/dev/null && fail "screencapture still runs"
  tool_status=0
  wait "$tool_pid" 2>/dev/null || tool_status=$?
  tool_pid=''
}

note "whole screen, with the shutter sound (there is no audio device here)"
"$tool" "$out/screen.png" || fail "screencapture of the screen ended with $?"
[ "$(png_size "$out/screen.png")" = "$screen_size" ] || fail "screen capture is $(png_size "$out/screen.png")"
[ "$(/usr/bin/identify -units PixelsPerInch -format '%x' "$out/screen.png" | cut -d. -f1)" = 72 ] ||
  fail "the capture does not say 72 dpi"
only_file 1 || fail "files left beside the capture: $(ls -A "$out")"
[ "$(/usr/bin/identify -format '%A' "$out/screen.png")" = False ] || fail "the opaque capture carries an alpha channel"
rm -f "$out/screen.png"

note "neither the sound stack nor the GUI libraries are loaded for the whole screen, with the sound or without"
for letters in -x ''; do
  # shellcheck disable=SC2086
  loaded=$(LD_DEBUG=libs "$tool" $letters "$out/sound.png" 2>&1 |
    grep -Eo 'lib(Qt6Multimedia|Qt6Gui|Qt6Widgets|pulse|asound)[^ /]*' | sort -u | tr '\n' ' ' || true)
  [ -z "$loaded" ] || fail "screencapture ${letters:-with sound} loaded $loaded"
  [ -s "$out/sound.png" ] || fail "screencapture ${letters:-with sound} wrote no capture"
  rm -f "$out/sound.png"
done

note "a capture written over a file keeps that file's permissions and leaves nothing beside it"
echo old >"$out/kept.png"
chmod 640 "$out/kept.png"
"$tool" -x "$out/kept.png" || fail "screencapture over a file ended with $?"
[ "$(stat -c %a "$out/kept.png")" = 640 ] || fail "the replaced file has mode $(stat -c %a "$out/kept.png")"
[ "$(png_size "$out/kept.png")" = "$screen_size" ] || fail "the replaced file is not the capture"
only_file 1 || fail "files left beside the capture: $(ls -A "$out")"
rm -f "$out/kept.png"

note "whole screen with the pointer: only the pointer's place differs from a capture without it"
xdotool mousemove 400 300
sleep 0.2
"$tool" -x "$out/bare.png" || fail "screencapture -x ended with $?"
"$tool" -Cx "$out/pointer.png" || fail "screencapture -C ended with $?"
[ "$(png_size "$out/pointer.png")" = "$screen_size" ] || fail "capture with the pointer is the wrong size"
whole=$(/usr/bin/compare -metric AE "$out/bare.png" "$out/pointer.png" null: 2>&1 || true)
near=$(/usr/bin/compare -metric AE "$out/bare.png[64x64+368+268]" "$out/pointer.png[64x64+368+268]" null: 2>&1 || true)
note "pixels that differ: $whole on the screen, $near near the pointer"
[ "${whole%% *}" -gt 0 ] && [ "${whole%% *}" = "${near%% *}" ] || fail "the pointer is not drawn at its place"
rm -f "$out/bare.png" "$out/pointer.png"

note "selection cancelled with Escape"
start_picker -sx "$out/escape.png"
xdotool key Escape
wait_tool
[ "$tool_status" != 0 ] || fail "a cancelled selection ended with status 0"
[ ! -e "$out/escape.png" ] || fail "a cancelled selection wrote a file"
only_file 0 || fail "a cancelled selection left files: $(ls -A "$out")"

note "selection cancelled with a right click"
start_picker -sx "$out/right.png"
xdotool mousemove 300 300 click 3
wait_tool
[ "$tool_status" != 0 ] || fail "a right click ended with status 0"
[ ! -e "$out/right.png" ] || fail "a right click wrote a file"

note "selection dragged from 100,120 to 300,220"
start_picker -sx "$out/drag.png"
xdotool mousemove 100 120
sleep 0.2
xdotool mousedown 1
for x in 150 200 250 300; do xdotool mousemove "$x" $((120 + (x - 100) / 2)); sleep 0.05; done
sleep 0.2
xdotool mouseup 1
wait_tool
[ "$tool_status" = 0 ] || fail "the dragged selection ended with $tool_status: $(cat "$E2E_OUTPUT/tool.out")"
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
start_picker -iwox "$out/window.png"
xdotool mousemove $((px + 10)) $((py + 10))
sleep 0.3
xdotool click 1
wait_tool
[ "$tool_status" = 0 ] || fail "the window capture ended with $tool_status: $(cat "$E2E_OUTPUT/tool.out")"
[ "$(png_size "$out/window.png")" = "${frame_w}x${frame_h}" ] ||
  fail "the window capture is $(png_size "$out/window.png"), its frame ${frame_w}x${frame_h}"

start_picker -iwx "$out/shadow.png"
xdotool mousemove $((px + 10)) $((py + 10))
sleep 0.3
xdotool click 1
wait_tool
[ "$tool_status" = 0 ] || fail "the window capture with a shadow ended with $tool_status"
[ "$(png_size "$out/shadow.png")" = "$((frame_w + 48))x$((frame_h + 48))" ] ||
  fail "the window with its shadow is $(png_size "$out/shadow.png")"
rm -f "$out/window.png" "$out/shadow.png"
stop_app

note "refused arguments"
status=0
"$tool" -q "$out/bad.png" 2>"$E2E_OUTPUT/usage.txt" || status=$?
[ "$status" = 2 ] || fail "an unknown letter ended with $status"
grep -q '^usage: screencapture' "$E2E_OUTPUT/usage.txt" || fail "no usage message"
status=0
"$tool" 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "no file ended with $status"
[ ! -e "$out/bad.png" ] || fail "refused arguments wrote a file"

note "a file that cannot be written"
status=0
"$tool" -x "$out/no such folder/x.png" 2>/dev/null || status=$?
[ "$status" = 3 ] || fail "an unwritable file ended with $status"
only_file 0 || fail "an unwritable file left: $(ls -A "$out")"
exit 0
