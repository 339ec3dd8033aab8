#!/usr/bin/env bash
# JPEGs whose resolution is only in their EXIF block, read as ImageMagick reads them: one whose
# block is damaged after its resolution (its IFD names 60000 entries and holds three), which
# keeps the 300 dpi read before the damage, and one whose resolution is SRATIONAL (240 by 180).
# Each is opened through Capture > Open and saved again as PNG, and the saved file keeps the
# resolution that ImageMagick reads from the JPEG.
# shellcheck source=lib.sh
source "$E2E_LIB"

/usr/bin/convert -size 120x80 gradient:red-blue -strip "$HOME/plain.jpg" || fail "ImageMagick could not make the JPEG"
# plain.jpg with an APP1 EXIF segment after its APP0 (JFIF, without units): a little-endian
# TIFF header and one IFD of XResolution, YResolution (TYPE each, its value after the IFD) and
# ResolutionUnit 2 (inches), the IFD naming NAMED entries.
with_exif() { # OUT NAMED TYPE XNUM YNUM
  python3 - "$HOME/plain.jpg" "$@" <<'PY' || fail "could not write $1"
import struct, sys
plain, out, named, kind, x, y = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
jpeg = open(plain, 'rb').read()
assert jpeg[2:4] == b'\xff\xe0', 'no APP0 segment first'
app0 = 4 + struct.unpack('>H', jpeg[4:6])[0]
data_at = 8 + 2 + 3 * 12 + 4
ifd = struct.pack('<H', named)
ifd += struct.pack('<HHII', 282, kind, 1, data_at) + struct.pack('<HHII', 283, kind, 1, data_at + 8)
ifd += struct.pack('<HHIHH', 296, 3, 1, 2, 0) + struct.pack('<I', 0)
tiff = b'II' + struct.pack('<HI', 42, 8) + ifd + struct.pack('<iiii', x, 1, y, 1)
app1 = b'\xff\xe1' + struct.pack('>H', 2 + 6 + len(tiff)) + b'Exif\0\0' + tiff
open(out, 'wb').write(jpeg[:app0] + app1 + jpeg[app0:])
PY
}
with_exif "$HOME/damaged.jpg" 60000 5 300 300
with_exif "$HOME/signed.jpg" 3 10 240 180
for case in "damaged 300 300" "signed 240 180"; do
  read -r name x y <<<"$case"
  magick_dpi=$(/usr/bin/identify -units PixelsPerInch -format '%x %y' "$HOME/$name.jpg") || fail "$name.jpg is broken"
  [ "$magick_dpi" = "$x $y" ] || fail "ImageMagick reads $magick_dpi dpi from $name.jpg, not $x $y"
done

start_to_palette

# Opens NAME.jpg through Capture > Open (Ctrl+Shift+I), saves it with Ctrl+S and checks that
# NAME.png has the picture's size and the resolution X by Y.
open_and_save() {
  local name=$1 x=$2 y=$3 shown dialog info
  activate "$palette"
  shown=$(app_windows)
  xdotool key ctrl+shift+i
  wait_new_dialog "$shown" "the program ended at the open command" 60 || fail "no open dialog after Ctrl+Shift+I"
  choose_file "$dialog" "$HOME/$name.jpg"
  wait_capture_window || fail "no capture window after opening $name.jpg"
  activate "$capture"
  xdotool key ctrl+s
  wait_for 30 test -f "$HOME/$name.png" || fail "Ctrl+S saved no $name.png"
  info=$(/usr/bin/identify -units PixelsPerInch -format '%w %h %[fx:round(resolution.x)] %[fx:round(resolution.y)]' \
    "$HOME/$name.png") || fail "$name.png is not a picture"
  note "saved $name.png: $info"
  [ "$info" = "120 80 $x $y" ] || fail "$name.jpg was saved as $info, not 120 x 80 at $x by $y dpi"
}

open_and_save damaged 300 300
open_and_save signed 240 180
exit 0
