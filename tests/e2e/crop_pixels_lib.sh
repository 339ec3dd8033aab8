# shellcheck shell=bash
# A crop frame drawn with Alt at a ratio of pixels to points, for the thin tests that source
# this after lib.sh, desktop_pattern_lib.sh, palette_lib.sh and crop_lib.sh.
# At a fractional ratio (set by Xft.dpi or QT_SCALE_FACTOR, as a user sets it) a crop frame drawn
# with Alt lies on the pixels pressed, whichever pixel of a point they are: its outline starts on
# the pixel where the drag began and ends on the pixel just before the one where it ended (the
# rectangle's edges are the pixels' edges where the pointer was pressed and let go, as at 100 %),
# and the crop keeps exactly what lies inside the outline. The capture of the screen shows one
# captured pixel on one pixel of the screen, so the saved crop tells on which screen pixels its
# edges lay. The drag begins on each pixel of a run of eight columns and rows and ends on each
# pixel of another: at 4/3, 1.75 and 2.25 such a run holds every pixel of a point of two or three
# pixels, the first, the middle and the last. The canvas once kept the frame in whole points,
# which put a pixel pressed in the last part of a point on that point's first pixel.

# The window's points on its pixels, counted from its inside's corner: point K is painted from
# pixel round(K * ratio) up to the next point's first pixel.
first_pixel() { awk -v k="$1" -v r="$ratio" 'BEGIN { printf "%d\n", int(k * r + 0.5) }'; }

# Whether the screen's pixel at X Y (in the window's pixels) shows the frame's yellow (255 255 51).
yellow_at() {
  /usr/bin/convert "$E2E_OUTPUT/framed.png" -crop "1x1+$((X + $1))+$((Y + $2))" +repage -depth 8 txt:- 2>/dev/null |
    grep -q '(255,255,51)'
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
  local step problems=''
  for step in 0 1 2 3 4 5 6 7; do
    frame_from_pixel "$step"
  done
  [ -z "$problems" ] || fail "at $ratio:$problems"
  stop_app
}

# One capture, one frame drawn from the run's pixel STEP (0 to 7) and cropped, checked: the
# outline on the screen, then the saved crop. What does not hold is added to problems.
frame_from_pixel() {
  local step=$1
  take_capture
  activate "$capture"
  xdotool mousemove 0 0
  client_area "$capture"
  # The middle of the canvas, which holds the middle of the screen's picture: the canvas ends 86
  # points above the inside's bottom edge.
  mx=$((X + WIDTH / 2))
  my=$((Y + (HEIGHT - $(first_pixel 86)) / 2))
  # Where the screen's pixel 0, 0 shows: ox, oy. The view shows the screen's own pixels, one for one.
  # Until the new capture is painted, the canvas's middle may still show the last step's crop, a
  # small piece of the same screen: a second block, 300 pixels left and 150 up, where that crop
  # does not reach, must show the screen at the same offset. And the window just shown may not be
  # painted on the screen yet: the desktop itself, under it, shows its own pixels where they are.
  one_to_one() {
    /usr/bin/import -window root -depth 8 "$E2E_OUTPUT/view.ppm"
    local at far
    at=$(python3 "$here/ppm_block.py" "$E2E_OUTPUT/desktop8.ppm" "$E2E_OUTPUT/view.ppm" $((mx - 24)) $((my - 24)) 48 48) || return 1
    read -r dx dy <<<"$at"
    [ "$dx $dy" != "$((mx - 24)) $((my - 24))" ] || return 1
    far=$(python3 "$here/ppm_block.py" "$E2E_OUTPUT/desktop8.ppm" "$E2E_OUTPUT/view.ppm" $((mx - 324)) $((my - 174)) 48 48) || return 1
    [ "$far" = "$((dx - 300)) $((dy - 150))" ] || return 1
    ox=$((mx - 24 - dx))
    oy=$((my - 24 - dy))
  }
  wait_for 30 one_to_one || fail "at $ratio the view's middle is not the screen's pixels one for one"

  # The pixels pressed and released, in the window's pixels.
  local left=$((mx - 100 - X + step)) top=$((my - 70 - Y + step))
  local right=$((mx + 90 - X + step)) bottom=$((my + 60 - Y + step))
  local case="drag from $left,$top to $right,$bottom of the window"
  note "at $ratio, step $step: $case"
  alt_drag $((X + left)) $((Y + top)) $((X + right)) $((Y + bottom))
  # Drawn once the frame's yellow (255 255 51) shows on the row through the middle.
  outlined() {
    [ "$(/usr/bin/import -window root -crop "400x1+$((mx - 200))+$my" +repage -depth 8 txt:- 2>/dev/null |
      grep -c '(255,255,51)')" -gt 0 ]
  }
  wait_for 30 outlined || fail "at $ratio no crop frame was drawn ($case)"
  screenshot framed
  cp "$E2E_OUTPUT/framed.png" "$E2E_OUTPUT/framed-$step.png"

  # The outline: on the first column and row pressed, on the column and row before those let go,
  # and nowhere beside them, looked at across the middle of each side.
  local cx=$(((left + right) / 2)) cy=$(((top + bottom) / 2)) drawn=''
  yellow_at $((left - 1)) "$cy" && drawn="$drawn left edge on column $((left - 1));"
  yellow_at "$left" "$cy" || drawn="$drawn no left edge on column $left;"
  yellow_at $((right - 1)) "$cy" || drawn="$drawn no right edge on column $((right - 1));"
  yellow_at "$right" "$cy" && drawn="$drawn right edge on column $right;"
  yellow_at "$cx" $((top - 1)) && drawn="$drawn top edge on row $((top - 1));"
  yellow_at "$cx" "$top" || drawn="$drawn no top edge on row $top;"
  yellow_at "$cx" $((bottom - 1)) || drawn="$drawn no bottom edge on row $((bottom - 1));"
  yellow_at "$cx" "$bottom" && drawn="$drawn bottom edge on row $bottom;"
  if [ -n "$drawn" ]; then
    note "at $ratio the outline of the $case is off:$drawn"
    problems="$problems [$case: outline$drawn]"
  fi

  # The crop button, 150 points from the inside's left and 30 above its bottom, then Ctrl+S.
  xdotool mousemove $((X + $(first_pixel 150))) $((Y + HEIGHT - $(first_pixel 30))) click 1
  save_capture
  cp "$saved" "$E2E_OUTPUT/saved-$step.png"
  /usr/bin/convert "$saved" -depth 8 "$E2E_OUTPUT/saved.ppm"
  local size at sx sy got want
  size=$(/usr/bin/identify -format '%w %h' "$saved")
  at=$(python3 "$here/ppm_block.py" "$E2E_OUTPUT/desktop8.ppm" "$E2E_OUTPUT/saved.ppm") ||
    fail "at $ratio the saved crop (${size/ /x}) is not a block of the screen's pixels ($case)"
  read -r sx sy <<<"$at"
  # The crop's edges on the screen (left, top, right and bottom, the last two exclusive), against
  # the inside of the outline.
  got="$((sx + ox - X)) $((sy + oy - Y)) $((sx + ox - X + ${size% *})) $((sy + oy - Y + ${size#* }))"
  want="$((left + 1)) $((top + 1)) $((right - 1)) $((bottom - 1))"
  note "at $ratio the crop (${size/ /x}) lies from $got (left, top, right, bottom), the frame's inside from $want"
  if [ "$got" != "$want" ]; then
    problems="$problems [$case: the crop lies from $got (left, top, right, bottom, in the window's pixels), not inside the outline, $want]"
  fi
}
