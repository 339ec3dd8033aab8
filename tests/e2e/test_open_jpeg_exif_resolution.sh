#!/usr/bin/env bash
# A JPEG whose resolution is only in its EXIF block, as cameras and phones write them (300 dpi
# there, and a JFIF block without units): opened through Capture > Open and saved again as PNG,
# it keeps its 300 dpi, as ImageMagick reads it, instead of the default 72.
# shellcheck source=lib.sh
source "$E2E_LIB"

/usr/bin/convert -size 120x80 gradient:red-blue -strip "$HOME/plain.jpg" || fail "ImageMagick could not make the JPEG"
# Start of image, then its APP0 (JFIF) segment, whose length is in its bytes 5 and 6.
app0=$(od -An -tu1 -j4 -N2 "$HOME/plain.jpg" | awk '{print $1 * 256 + $2}')
[ "$(od -An -tx1 -j2 -N2 "$HOME/plain.jpg" | tr -d ' ')" = ffe0 ] || fail "ImageMagick wrote no APP0 segment first"
[ "$(od -An -tu1 -j13 -N1 "$HOME/plain.jpg" | tr -d ' ')" = 0 ] || fail "the JFIF block has units"
# An APP1 segment: "Exif", a little-endian TIFF header, one IFD of XResolution and YResolution
# (300/1 each, after the IFD) and ResolutionUnit 2 (inches).
exif='\377\341\000\112Exif\000\000'
exif+='II\052\000\010\000\000\000\003\000'
exif+='\032\001\005\000\001\000\000\000\062\000\000\000'
exif+='\033\001\005\000\001\000\000\000\072\000\000\000'
exif+='\050\001\003\000\001\000\000\000\002\000\000\000'
exif+='\000\000\000\000'
exif+='\054\001\000\000\001\000\000\000\054\001\000\000\001\000\000\000'
{
  head -c $((4 + app0)) "$HOME/plain.jpg"
  printf "$exif"
  tail -c +$((5 + app0)) "$HOME/plain.jpg"
} >"$HOME/camera.jpg"
magick_dpi=$(/usr/bin/identify -units PixelsPerInch -format '%x %y' "$HOME/camera.jpg") || fail "the JPEG made is broken"
[ "$magick_dpi" = "300 300" ] || fail "ImageMagick reads $magick_dpi dpi from the JPEG made, not 300"

# The first of the program's shown windows that is not among those given (one id a line).
new_window() {
  local before=$1 w
  for _ in $(seq 150); do
    for w in $(app_windows); do
      echo "$before" | grep -qx "$w" || { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

start_to_palette
xdotool windowactivate --sync "$palette" 2>/dev/null || true
wait_for 10 is_active "$palette" || fail "the palette is not active"
shown=$(app_windows)
xdotool key ctrl+shift+i
dialog=$(new_window "$shown") || fail "no open dialog after Ctrl+Shift+I"
choose_file "$dialog" "$HOME/camera.jpg"
capture=$(new_window "$shown") || fail "no capture window after opening the JPEG"
note "capture window: $capture"
wait_drawn "$capture" 2>/dev/null || true
screenshot "opened"

xdotool windowactivate --sync "$capture" 2>/dev/null || true
wait_for 10 is_active "$capture" || fail "the capture window is not active"
xdotool key ctrl+s
wait_for 30 test -f "$HOME/camera.png" || fail "Ctrl+S saved no camera.png"
info=$(/usr/bin/identify -units PixelsPerInch -format '%w %h %[fx:round(resolution.x)] %[fx:round(resolution.y)]' "$HOME/camera.png") ||
  fail "camera.png is not a picture"
note "saved camera.png: $info"
[ "$info" = "120 80 300 300" ] || fail "the JPEG with 300 dpi in its EXIF block was saved as $info, not 120 x 80 at 300 dpi"
exit 0
