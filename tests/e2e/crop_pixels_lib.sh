# shellcheck shell=bash
# A crop frame drawn with Alt at a ratio of pixels to points, for the thin tests that source
# this after lib.sh, desktop_pattern_lib.sh, palette_lib.sh and crop_lib.sh.
# At a fractional ratio (set by Xft.dpi or QT_SCALE_FACTOR, as a user sets it) a crop frame drawn with Alt lies on the pixels pressed: its near edges' outline on the
# pixel where the drag began, its far edges' outline just before the point under the pixel where
# it ended, as at 100 %, and the crop keeps what lies inside the outline. The capture of the screen
# shows one captured pixel on one pixel of the screen, so the saved crop tells on which screen
# pixels its edges lay. Each pressed pixel is the last of a point of two pixels or more: the
# canvas once read presses in points rounded to the nearest, which put such a pixel in the next
# point, and the frame's edge a pixel or more beside it.

# The window's points on its pixels, counted from its inside's corner: point K is painted from
# pixel round(K * ratio) up to the next point's first pixel.
first_pixel() { awk -v k="$1" -v r="$ratio" 'BEGIN { printf "%d\n", int(k * r + 0.5) }'; }
point_of() { awk -v p="$1" -v r="$ratio" 'BEGIN { k = int(p / r) + 1; while (int(k * r + 0.5) > p) k--; print k }'; }
# The last pixel of the first point of two pixels or more from the one on the pixel given.
last_of_wide_point() {
  local k
  k=$(point_of "$1")
  while [ $(($(first_pixel $((k + 1))) - $(first_pixel "$k"))) -lt 2 ]; do k=$((k + 1)); done
  echo $(($(first_pixel $((k + 1))) - 1))
}

# frame_on_pressed_pixels HOW RATIO: the whole check at the ratio set as HOW says (an X resource
# line "Xft.dpi: N" or QT_SCALE_FACTOR=R), from a fresh start.
frame_on_pressed_pixels() {
  local how=$1
  ratio=$2
  pattern_desktop
  /usr/bin/convert "$E2E_OUTPUT/desktop.ppm" -depth 8 "$E2E_OUTPUT/desktop8.ppm"
  case $how in
    QT_SCALE_FACTOR=*)
      xrdb -remove 2>/dev/null || true
      export QT_SCALE_FACTOR=${how#*=}
      ;;
    *)
      unset QT_SCALE_FACTOR
      echo "$how" | xrdb -merge
      ;;
  esac
  note "ratio $ratio set by $how"
  saved_captures=''
  start_to_palette
  take_capture
  activate "$capture"
  xdotool mousemove 0 0
  client_area "$capture"
  note "capture window inside ${WIDTH}x$HEIGHT+$X+$Y"
  # The middle of the canvas, which holds the middle of the screen's picture: the canvas ends 86
  # points above the inside's bottom edge.
  mx=$((X + WIDTH / 2))
  my=$((Y + (HEIGHT - $(first_pixel 86)) / 2))
  # Where the screen's pixel 0, 0 shows: ox, oy. The view shows the screen's own pixels, one for one.
  one_to_one() {
    /usr/bin/import -window root -depth 8 "$E2E_OUTPUT/view.ppm"
    local at
    at=$(python3 "$here/ppm_block.py" "$E2E_OUTPUT/desktop8.ppm" "$E2E_OUTPUT/view.ppm" $((mx - 24)) $((my - 24)) 48 48) || return 1
    read -r dx dy <<<"$at"
    ox=$((mx - 24 - dx))
    oy=$((my - 24 - dy))
  }
  wait_for 30 one_to_one || fail "at $ratio the view's middle is not the screen's pixels one for one"
  note "the screen's pixel 0,0 shows at $ox,$oy"

  # The pixels pressed and released, in the window's pixels, each the last of a wide point.
  left=$(last_of_wide_point $((mx - 100 - X)))
  top=$(last_of_wide_point $((my - 70 - Y)))
  right=$(last_of_wide_point $((mx + 90 - X)))
  bottom=$(last_of_wide_point $((my + 60 - Y)))
  # The frame's inside: from the point after the press's, up to the point before the release's.
  in_left=$(first_pixel $(($(point_of "$left") + 1)))
  in_top=$(first_pixel $(($(point_of "$top") + 1)))
  in_right=$(first_pixel $(($(point_of "$right") - 1)))
  in_bottom=$(first_pixel $(($(point_of "$bottom") - 1)))
  note "at $ratio: drag from $left,$top to $right,$bottom of the window; inside $in_left,$in_top up to $in_right,$in_bottom"
  alt_drag $((X + left)) $((Y + top)) $((X + right)) $((Y + bottom))
  # Drawn once the frame's yellow (255 255 51) shows on the row through the middle.
  outlined() {
    [ "$(/usr/bin/import -window root -crop "400x1+$((mx - 200))+$my" +repage -depth 8 txt:- 2>/dev/null |
      grep -c '(255,255,51)')" -gt 0 ]
  }
  wait_for 30 outlined || fail "at $ratio no crop frame was drawn"
  screenshot "framed-1"

  # The crop button, 150 points from the inside's left and 30 above its bottom, then Ctrl+S.
  xdotool mousemove $((X + $(first_pixel 150))) $((Y + HEIGHT - $(first_pixel 30))) click 1
  save_capture
  cp "$saved" "$E2E_OUTPUT/saved-1.png"
  /usr/bin/convert "$saved" -depth 8 "$E2E_OUTPUT/saved.ppm"
  size=$(/usr/bin/identify -format '%w %h' "$saved")
  at=$(python3 "$here/ppm_block.py" "$E2E_OUTPUT/desktop8.ppm" "$E2E_OUTPUT/saved.ppm") ||
    fail "at $ratio the saved crop (${size/ /x}) is not a block of the screen's pixels"
  read -r sx sy <<<"$at"
  # The crop's edges on the screen, against the window's pixels pressed.
  got="$((sx + ox - X)) $((sy + oy - Y)) $((sx + ox - X + ${size% *})) $((sy + oy - Y + ${size#* }))"
  want="$in_left $in_top $in_right $in_bottom"
  note "at $ratio the crop (${size/ /x}) lies from $got (left, top, right, bottom), the frame's inside from $want"
  [ "$got" = "$want" ] ||
    fail "at $ratio the crop lies from $got (left, top, right, bottom, in the window's pixels), not inside the frame drawn on the pixels pressed, $want"
  stop_app
}
