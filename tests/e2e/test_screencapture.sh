#!/usr/bin/env bash
# The screenshot command on its own, without its picker: the whole screen, with the pointer or
# without, over a file, and refused arguments. The picker's cases are in test_screencapture_picker.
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
"$tool" -x "$out/bare.png" || fail "screencapture -x ended with $?"
"$tool" -Cx "$out/pointer.png" || fail "screencapture -C ended with $?"
[ "$(png_size "$out/pointer.png")" = "$screen_size" ] || fail "capture with the pointer is the wrong size"
whole=$(/usr/bin/compare -metric AE "$out/bare.png" "$out/pointer.png" null: 2>&1 || true)
near=$(/usr/bin/compare -metric AE "$out/bare.png[64x64+368+268]" "$out/pointer.png[64x64+368+268]" null: 2>&1 || true)
note "pixels that differ: $whole on the screen, $near near the pointer"
[ "${whole%% *}" -gt 0 ] && [ "${whole%% *}" = "${near%% *}" ] || fail "the pointer is not drawn at its place"
rm -f "$out/bare.png" "$out/pointer.png"

note "refused arguments"
status=0
"$tool" -q "$out/bad.png" 2>"$E2E_OUTPUT/usage.txt" || status=$?
[ "$status" = 2 ] || fail "an unknown letter ended with $status"
grep -q '^usage: screencapture' "$E2E_OUTPUT/usage.txt" || fail "no usage message"
grep -qx 'screencapture: reason CaptureBadArguments' "$E2E_OUTPUT/usage.txt" || fail "no reason line for the program: $(cat "$E2E_OUTPUT/usage.txt")"
status=0
"$tool" 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "no file ended with $status"
[ ! -e "$out/bad.png" ] || fail "refused arguments wrote a file"

note "a file that cannot be written"
status=0
"$tool" -x "$out/no such folder/x.png" 2>"$E2E_OUTPUT/unwritable.txt" || status=$?
[ "$status" = 3 ] || fail "an unwritable file ended with $status"
# Words for a person at a terminal, then the reason's code for the program, which words it.
grep -q '^screencapture: cannot write .*no such folder/x.png: ' "$E2E_OUTPUT/unwritable.txt" ||
  fail "no words for a person: $(cat "$E2E_OUTPUT/unwritable.txt")"
[ "$(tail -n 1 "$E2E_OUTPUT/unwritable.txt")" = 'screencapture: reason NoSuchFile' ] ||
  fail "no reason line for the program: $(cat "$E2E_OUTPUT/unwritable.txt")"
only_file 0 || fail "an unwritable file left: $(ls -A "$out")"
exit 0
