# Helpers for the tests of the capture window's view and crop frame, sourced after lib.sh and
# palette_lib.sh: a picture of known pixels opened through Capture > Open and its real file
# dialog, the display scale stepped with the real pointer, the canvas found on the screen.
# shellcheck shell=bash

# Writes a 300 x 200 PNG at 72 dpi to the path given: red is the column (modulo 256), blue the
# row, and green a checkerboard of 0 and 255, so that each pixel of the first 256 columns is
# known by its red and blue, and a smoothed view shows greens between the two.
make_pattern() {
  python3 - "$1.ppm" <<'EOF' || fail "cannot write the pattern"
import sys
w, h = 300, 200
with open(sys.argv[1], "wb") as f:
    f.write(b"P6 %d %d 255\n" % (w, h))
    f.write(bytes(v for y in range(h) for x in range(w) for v in (x % 256, 255 * ((x + y) % 2), y)))
EOF
  /usr/bin/convert "$1.ppm" -units PixelsPerInch -density 72 "$1" || fail "ImageMagick could not make the pattern"
  rm -f "$1.ppm"
}

# The first of the program's shown dialog windows that is not among those given (one id a line).
new_dialog_among() {
  local before=$1 w
  for _ in $(seq 300); do
    for w in $(app_windows); do
      echo "$before" | grep -qx "$w" && continue
      window_type "$w" | grep -q _DIALOG && { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# The capture window among the program's shown windows: the widest but the palette (the veil,
# when shown, is smaller). Sets capture to its id.
capture_shown() {
  local w width widest=0
  capture=''
  for w in $(app_windows); do
    [ "$w" = "$palette" ] && continue
    width=$(xwininfo -id "$w" | sed -n 's/^ *Width: *//p')
    [ "${width:-0}" -gt "$widest" ] && { widest=$width; capture=$w; }
  done
  [ "$widest" -gt 400 ]
}

# Opens the picture at the path given through Capture > Open (Ctrl+Shift+I) and the real file
# dialog, and waits for the capture window. Sets capture to its id.
open_picture() {
  local before dialog
  activate "$palette"
  before=$(app_windows)
  xdotool key ctrl+shift+i
  dialog=$(new_dialog_among "$before") || fail "no open dialog after Ctrl+Shift+I"
  choose_file "$dialog" "$1"
  wait_for 30 capture_shown || fail "no capture window after opening $1"
}

# Starts the program with the pattern of make_pattern in ~/pictures, opened in the capture window.
start_with_pattern() {
  mkdir -p "$HOME/pictures"
  make_pattern "$HOME/pictures/pattern.png"
  start_to_palette
  open_picture "$HOME/pictures/pattern.png"
}

# A read-out of the capture window, copied as the user would: a click in the field, then
# Select All and Copy. The arguments are the field's place from the inside's left and bottom edges.
read_out() {
  local X Y WIDTH HEIGHT
  client_area "$capture"
  xdotool mousemove $((X + $1)) $((Y + HEIGHT - $2)) click 1
  xdotool key ctrl+a ctrl+c
  clipboard
}
scale_reads() { [ "$(read_out 44 62)" = "$1" ]; }
frame_reads() { [ "$(read_out 60 30)" = "$1" ]; }
dim_reads() { [ "$(read_out 405 62)" = "$1" ]; }

# Steps the display scale up to its largest, 3000 %, with the scale's up arrow, and waits for its
# read-out to say so.
scale_to_largest() {
  local X Y WIDTH HEIGHT
  activate "$capture"
  client_area "$capture"
  xdotool mousemove $((X + 78)) $((Y + HEIGHT - 68))
  for _ in $(seq 14); do xdotool click 1; done
  wait_for 30 scale_reads "3000%" || fail "the display scale reads \"$(clipboard)\", not 3000%"
}

# Finds the canvas on the screen by its black outline, 20 points in from the inside's left edge
# and ending 86 points above its bottom edge, waiting up to 30 s for it to be drawn: sets
# CANVAS_X, CANVAS_Y, CANVAS_W and CANVAS_H, and leaves the screen in $E2E_OUTPUT/canvas.png.
canvas_drawn() {
  local X Y WIDTH HEIGHT bottom top
  client_area "$capture"
  screenshot canvas
  bottom=$((Y + HEIGHT - 86 - 1))
  # Up the outline's column from the canvas's bottom row while it stays black.
  top=$(/usr/bin/convert "$E2E_OUTPUT/canvas.png" -crop "1x$((bottom - Y + 1))+$((X + 20))+$Y" +repage -depth 8 txt:- |
    awk -F'[(),]' -v b="$((bottom - Y))" 'NR > 1 { split($0, a, "[:,]"); y = a[2]; black[y] = ($3 + $4 + $5 == 0) }
      END { t = b; while (t > 0 && black[t - 1]) t--; print t }')
  CANVAS_X=$((X + 20))
  CANVAS_Y=$((Y + top))
  CANVAS_W=$((WIDTH - 40))
  CANVAS_H=$((bottom - Y - top + 1))
  [ "$CANVAS_H" -gt 100 ]
}
find_canvas() {
  wait_for 30 canvas_drawn || fail "no canvas outline found in the capture window"
  note "canvas ${CANVAS_W}x$CANVAS_H+$CANVAS_X+$CANVAS_Y"
}

# Drags from one screen point to another with Alt held, in steps, as the user draws a crop frame.
alt_drag() {
  xdotool mousemove "$1" "$2"
  xdotool keydown alt
  xdotool mousedown 1
  local i
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
  done
  xdotool mouseup 1
  xdotool keyup alt
}

# Clicks the crop button, waits for the dimension read-out to say what is given, saves with
# Ctrl+S into the capture folder under the picture's name and checks the saved pattern: its size
# "W H", then the column and row of its first and of its last pixel, red being the column and
# blue the row of the pattern.
crop_and_save() {
  local X Y WIDTH HEIGHT size first last
  client_area "$capture"
  xdotool mousemove $((X + 150)) $((Y + HEIGHT - 30)) click 1
  wait_for 30 dim_reads "$1" || fail "after the crop the dimension reads \"$(clipboard)\", not $1"
  screenshot "cropped"
  activate "$capture"
  xdotool key ctrl+s
  wait_for 30 test -s "$HOME/pattern.png" || fail "Ctrl+S saved no pattern.png"
  wait_for 10 /usr/bin/identify "$HOME/pattern.png" >/dev/null || fail "the saved pattern.png is not a picture"
  size=$(/usr/bin/identify -format '%w %h' "$HOME/pattern.png")
  first=$(pixel "$HOME/pattern.png" 0 0)
  last=$(pixel "$HOME/pattern.png" $((${size% *} - 1)) $((${size#* } - 1)))
  note "saved ${size/ /x}, from column ${first%% *} row ${first##* } to column ${last%% *} row ${last##* }"
  [ "$size" = "$2" ] || fail "the crop saved ${size/ /x} pixels, not the ${2/ /x} whose larger part lies inside the frame"
  [ "${first%% *} ${first##* }" = "$3" ] || fail "the crop starts at column ${first%% *} row ${first##* }, not $3"
  [ "${last%% *} ${last##* }" = "$4" ] || fail "the crop ends at column ${last%% *} row ${last##* }, not $4"
}
