# Covers the desktop with a picture whose every pixel differs from its neighbours and keeps it
# as $E2E_OUTPUT/desktop.ppm, so that a capture cut one pixel off, or from the wrong place,
# cannot pass for the screen's own pixels. For the tests that source this after lib.sh.
# shellcheck shell=bash

pattern_desktop() {
  "$(helper root_pattern -lX11)" || fail "cannot set the desktop pattern"
  xrefresh
  # The compositing manager draws the new background once the screen is exposed again.
  wait_for 30 patterned || fail "the desktop does not show its pattern"
  # Kept uncompressed: a loaded machine takes half a minute to compress a large screen of noise.
  /usr/bin/import -window root "$E2E_OUTPUT/desktop.ppm"
  note "the desktop shows its pattern"
}
patterned() { [ "$(/usr/bin/import -window root -crop 64x1+0+0 +repage png:- | /usr/bin/convert png:- -format '%k' info:)" -gt 16 ]; }

# Fails unless the picture FILE holds exactly the pixels W x H + X + Y of the screen picture
# SCREEN (the desktop by default) at DPI dots per inch. NAME labels the messages and files.
same_as_screen() {
  local name=$1 file=$2 x=$3 y=$4 w=$5 h=$6 want=$7 screen=${8:-$E2E_OUTPUT/desktop.ppm}
  local size dpi differ
  size=$(/usr/bin/identify -format '%w %h' "$file") || fail "$name: the file is not a picture"
  [ "$size" = "$w $h" ] || fail "$name: the picture is ${size/ /x}, the screen's area ${w}x$h pixels"
  dpi=$(/usr/bin/identify -units PixelsPerInch -format '%[fx:round(resolution.x)] %[fx:round(resolution.y)]' "$file")
  [ "$dpi" = "$want $want" ] || fail "$name: the picture says $dpi dpi, not $want"
  /usr/bin/convert "$screen" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_OUTPUT/$name-expected.png"
  differ=$(/usr/bin/compare -metric AE "$file" "$E2E_OUTPUT/$name-expected.png" null: 2>&1 || true)
  [ "$differ" = "0" ] || fail "$name: $differ pixels differ from the screen's ${w}x$h+$x+$y"
  note "$name: ${w}x$h pixels at $x,$y and $dpi dpi, the screen's own pixels"
}
