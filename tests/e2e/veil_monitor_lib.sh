# The full-screen veil on one monitor of a layout, for the tests that source this after lib.sh.
# In each layout the main monitor, at ratio 1, holds the palette; the veil goes to another.
# shellcheck shell=bash
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"

# Layouts: name | monitors (NAME WxH+X+Y, the main one first) | ratios | where the veil is moved
# in window mode | the monitor that the full-screen veil then covers.
veil_layouts=(
  'at-175|MAIN 1280x800+0+0;SEVEN 1280x1024+1280+0|MAIN=1;SEVEN=1.75|1400 200|1280x1024+1280+0'
  'at-225|MAIN 1280x800+0+0;NINE 1920x1200+1280+0|MAIN=1;NINE=2.25|1400 200|1920x1200+1280+0'
  'monitor-below|MAIN 1280x1024+0+0;BELOW 1280x800+0+1024|MAIN=1;BELOW=1|100 100|1280x1024+0+0'
  'at-250|MAIN 1280x800+0+0;WIDE 1366x768+1280+0|MAIN=1;WIDE=2.5|1400 200|1366x768+1280+0'
  'at-300|MAIN 1280x800+0+0;TALL 1280x1024+1280+0|MAIN=1;TALL=3|1400 200|1280x1024+1280+0'
)

# Lays out the monitors of the layout named and sets veil_at and veil_monitor; the test's screen
# (its e2e-screen line) must hold them.
use_veil_layout() {
  local entry name monitors ratios
  for entry in "${veil_layouts[@]}"; do
    IFS='|' read -r name monitors ratios veil_at veil_monitor <<<"$entry"
    [ "$name" = "$1" ] || continue
    local list=()
    IFS=';' read -ra list <<<"$monitors"
    set_monitors "${list[@]}"
    export QT_SCREEN_SCALE_FACTORS=$ratios
    return 0
  done
  fail "no veil layout named $1"
}

# Moves the veil, in window mode, to veil_at, then switches it to full screen there, and fails
# unless it then covers exactly veil_monitor: not a column or a row short, nor over.
veil_full_screen() {
  local x y X Y WIDTH HEIGHT
  read -r x y <<<"$veil_at"
  xdotool windowmove --sync "$veil" "$x" "$y" 2>/dev/null || xdotool windowmove "$veil" "$x" "$y"
  moved() { client_area "$veil"; [ "$X" -ge "$x" ] && [ "$Y" -ge "$y" ]; }
  wait_for 10 moved || note "the veil did not move to $x,$y"
  switch_veil_mode
  client_area "$veil"
  note "full-screen veil: ${WIDTH}x$HEIGHT+$X+$Y, its monitor $veil_monitor"
  [ "${WIDTH}x$HEIGHT+$X+$Y" = "$veil_monitor" ] ||
    fail "the full-screen veil is ${WIDTH}x$HEIGHT+$X+$Y, not its monitor $veil_monitor"
}

# Draws on the veil, which makes it the active window, and fails unless the palette stays above it.
palette_above_active_veil() {
  draw_on_veil 300 300 400 370
  wait_for 10 on_top "$palette" || fail "the palette is not above the active full-screen veil"
}

# Takes a capture of the veil's area with Ctrl+Shift+V from the palette and saves it with Ctrl+S;
# sets saved to the saved file (as save_capture does).
capture_veil_area() {
  activate "$palette"
  xdotool key ctrl+shift+v
  capture=$(other_window "$palette" "$veil")
  [ -n "$capture" ] || fail "no capture window after Ctrl+Shift+V"
  ! window_type "$capture" | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
    fail "a message came up instead of the capture: $(window_title "$capture")"
  save_capture
}

# The number of pixels of the veil's last column (column) or row (row) that differ from their
# neighbour in the column or row before, over the whole edge. The desktop behind the veil is
# the compositing manager's plain one: where the veil paints both, they look alike.
edge_differs() {
  local X Y WIDTH HEIGHT crop
  client_area "$veil"
  if [ "$1" = column ]; then crop="2x$HEIGHT+$((X + WIDTH - 2))+$Y"; else crop="${WIDTH}x2+$X+$((Y + HEIGHT - 2))"; fi
  /usr/bin/import -window root -crop "$crop" +repage -depth 8 txt:- |
    awk -F'[ ,:()]+' -v edge="$1" 'NR > 1 {
      if (edge == "column") { key = $2; last = $1 } else { key = $1; last = $2 }
      if (last == 0) before[key] = $3 " " $4 " " $5; else now[key] = $3 " " $4 " " $5 }
      END { for (k in now) if (now[k] != before[k]) n++; print n + 0 }'
}
edge_like_its_neighbour() { [ "$(edge_differs "$1")" = 0 ]; }

# A failed check that lets the checks after it run: the test fails at fail_on_faults.
faults=()
fault() {
  echo "FAULT: $*" >&2
  screenshot "fault-${#faults[@]}" || true
  faults+=("$*")
}
fail_on_faults() { [ ${#faults[@]} = 0 ] || fail "$(printf '%s; ' "${faults[@]}")"; }

# Faults unless the veil's last column or row is painted as the one before it.
edge_painted() {
  if wait_for 60 edge_like_its_neighbour "$1"; then
    note "the veil's last $1 is painted"
  else
    fault "the full-screen veil's last $1 is not painted: $(edge_differs "$1") of its pixels differ from the $1 before"
  fi
}

# The number of pixels in the shape colour on the screen's row (or column) given, from..to.
shape_pixels_on_row() {
  /usr/bin/import -window root -crop "$(($3 - $2 + 1))x1+$2+$1" +repage "$E2E_OUTPUT/row-$1.png"
  purple_pixels "$E2E_OUTPUT/row-$1.png" 0 0 $(($3 - $2 + 1)) 1
}
shape_pixels_on_column() {
  /usr/bin/import -window root -crop "1x$(($3 - $2 + 1))+$1+$2" +repage "$E2E_OUTPUT/column-$1.png"
  purple_pixels "$E2E_OUTPUT/column-$1.png" 0 0 1 $(($3 - $2 + 1))
}

# Faults unless the size read-out, copied by a click, reads the text given within 10 s.
copied_is() { [ "$(xclip -selection clipboard -o 2>/dev/null || true)" = "$1" ]; }
size_reads() {
  click_palette $SIZE_AT
  if wait_for 10 copied_is "$1"; then
    note "$2: the size reads $1"
  else
    fault "$2: the size read-out copied \"$(clipboard)\", not \"$1\""
  fi
}

# The windowed veil, given a size in pixels that is no whole number of points on the veil's
# monitor, comes back at that size and on the pixel it stood on after each of several switches to
# full screen: given 301 x 203 pixels, it neither loses a pixel nor a point at each round trip.
veil_keeps_its_pixels_across_full_screen() {
  local rounds=$1 round X Y WIDTH HEIGHT at_x at_y monitor_x=${veil_monitor#*+}
  monitor_x=${monitor_x%%+*}
  start_to_palette
  find_veil || fail "no veil on the screen"
  read -r at_x at_y <<<"$veil_at"
  xdotool windowmove --sync "$veil" "$at_x" "$at_y" 2>/dev/null || xdotool windowmove "$veil" "$at_x" "$at_y"
  veil_on_its_monitor() { client_area "$veil"; [ "$X" -ge "$at_x" ] && [ "$Y" -ge "$at_y" ]; }
  wait_for 10 veil_on_its_monitor || fail "the veil did not move to $veil_at"
  veil_is() { client_area "$veil"; [ "${WIDTH}x$HEIGHT" = "$1" ]; }
  xdotool windowsize --sync "$veil" 301 203
  wait_for 10 veil_is 301x203 || { client_area "$veil"; fail "the veil sized to 301 x 203 is ${WIDTH}x$HEIGHT"; }
  for round in $(seq "$rounds"); do
    client_area "$veil"
    local was="301x203+$X+$Y"
    switch_veil_mode
    client_area "$veil"
    [ "${WIDTH}x$HEIGHT+$X+$Y" = "$veil_monitor" ] ||
      fault "round $round: the full-screen veil is ${WIDTH}x$HEIGHT+$X+$Y, not its monitor $veil_monitor"
    switch_veil_mode
    # The size may settle after the window manager's first answer.
    if wait_for 10 veil_is 301x203; then
      client_area "$veil"
      [ "${WIDTH}x$HEIGHT+$X+$Y" = "$was" ] ||
        fault "round $round: back in a window, the veil is at ${WIDTH}x$HEIGHT+$X+$Y, not where it was, $was"
      # And it keeps them through the palette's activations, which ask things of the window manager.
      activate "$veil"
      activate "$palette"
      handled "$veil"
      if veil_is 301x203; then
        note "round $round: back in a window of 301 x 203 pixels"
      else
        fault "round $round: back in a window of 301 x 203 pixels, the veil became ${WIDTH}x$HEIGHT"
      fi
    else
      client_area "$veil"
      fault "round $round: back in a window, the veil is ${WIDTH}x$HEIGHT pixels, not 301x203"
    fi
    client_area "$veil"
    [ "$X" -ge "$monitor_x" ] || fault "round $round: back in a window, the veil is at $X,$Y, off its monitor"
  done
  fail_on_faults
  stop_app
}
