# Helpers for the tests of the palette and the veil on a real window manager; sourced after
# lib.sh by those tests.
# shellcheck shell=bash

# Palette content coordinates of the controls used here (the content lies below the menu bar).
readonly TOGGLE_AT='8 7'          # BevButtFront, the veil toggle
readonly SIZE_AT='132 12'         # StTextTaillRect, the shape's size
readonly OPEN_LOUPE_AT='14 75'    # CheckBoxLcLoupe, "Ouvrir Loupe"
readonly PALETTE_CONTENT_HEIGHT=112

# Finds the veil among the program's shown windows (untitled: its title is blank, or the program's
# name where a window manager puts that in) and sets veil.
find_veil() {
  veil=''
  local w title
  for _ in $(seq 150); do
    for w in $(app_windows); do
      [ "$w" = "$palette" ] && continue
      title=$(window_title "$w")
      if [ -z "${title// /}" ] || [ "$title" = "Vantrel" ]; then veil=$w; return 0; fi
    done
    sleep 0.2
  done
  return 1
}

# The window's client area on the screen: sets X, Y, WIDTH and HEIGHT.
client_area() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# Moves the pointer to a point of the palette's content and clicks there. The point is in the
# palette's points: palette_ratio pixels each (1 unless a test shows the palette at another ratio).
palette_ratio=1
click_palette() {
  local X Y WIDTH HEIGHT x y
  client_area "$palette"
  read -r x y < <(awk -v r="$palette_ratio" -v x="$1" -v y="$2" -v h="$PALETTE_CONTENT_HEIGHT" \
    'BEGIN { printf "%d %d\n", int(x * r + 0.5), int((y - h) * r - 0.5) }')
  xdotool mousemove $((X + x)) $((Y + HEIGHT + y))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}

# Makes the palette active and leaves it so past the time in which a click would only count as
# the one that brings the application forward.
ready_palette() {
  activate "$palette"
  sleep 0.6
}

# Shift-click on the veil toggle while the veil is shown: full screen and window exchanged.
# The palette is made active first and left so past the first-click time, so that the click
# reaches the toggle; returns once the veil has changed its place or size (up to 10 s).
switch_veil_mode() {
  local X Y WIDTH HEIGHT before
  client_area "$veil"
  before="$X $Y $WIDTH $HEIGHT"; note "switch: from $before at $(date +%T.%N)"
  activate "$palette"
  xdotool keydown shift
  sleep 0.2
  click_palette $TOGGLE_AT
  xdotool keyup shift
  for _ in $(seq 150); do
    client_area "$veil"
    [ "$X $Y $WIDTH $HEIGHT" != "$before" ] && { note "switch: to $X $Y $WIDTH $HEIGHT at $(date +%T.%N)"; break; }
    sleep 0.2
  done
  # Then until the window manager has done with it: the same place and size twice running.
  local last=''
  for _ in $(seq 150); do
    client_area "$veil"
    [ "$X $Y $WIDTH $HEIGHT" = "$last" ] && break
    last="$X $Y $WIDTH $HEIGHT"
    sleep 0.2
  done
}

# Draws a shape on the veil with the mouse, from (dx1, dy1) to (dx2, dy2) inside the veil.
draw_on_veil() {
  local X Y WIDTH HEIGHT step
  client_area "$veil"
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.2
  xdotool mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $((X + $1 + ($3 - $1) * step / 4)) $((Y + $2 + ($4 - $2) * step / 4))
    sleep 0.05
  done
  xdotool mouseup 1
  # The press has made the veil the active window; the drag's events reach the program before
  # any later input.
  wait_for 30 is_active "$veil" || note "the veil is not active after the drag"
}

# What the clipboard holds, once something holds it (up to 5 s): each test starts on an X
# server whose clipboard is empty, so this waits for the program's copy.
has_clipboard() { xclip -selection clipboard -o >/dev/null 2>&1; }
clipboard() {
  wait_for 30 has_clipboard >/dev/null 2>&1 || true
  xclip -selection clipboard -o 2>/dev/null || true
}


# Starts another program with a window of its own (xmessage at +X+Y) and sets other to that
# window; the program is stopped with this one at the end of the test.
start_other_program() {
  xmessage -geometry "+$1+$2" "another program" >/dev/null 2>&1 &
  other_pid=$!
  trap 'stop_ours "$other_pid"; stop_app' EXIT
  other=''
  for _ in $(seq 150); do
    other=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && viewable "$other" && return 0
    sleep 0.2
  done
  fail "the other program shows no window"
}
# Makes the other program active and waits until it is. The toolkit takes a window's loss of the
# focus for the program's deactivation only once no other window of the program has taken the
# focus for 400 ms; the program is left inactive past that, or a quick return would not count
# as one.
to_other_program() {
  xdotool windowactivate --sync "$other" 2>/dev/null || true
  wait_for 30 is_active "$other" || fail "the other program is not active"
  sleep 0.6
}

# True when the first window stands above the second in the window manager's stacking.
above() { [ "$(stack_index "$1")" -gt "$(stack_index "$2")" ]; }

# The colour of one pixel of a screenshot as "R G B" (0-255).
pixel() {
  /usr/bin/convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)] %[fx:int(255*p{'"$2"','"$3"'}.g)] %[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}
# True when the pixel is the shape's purple (&h7F007F), whatever the veil's opacity blends in
# from the dark root window: red and blue alike and well above green.
purple() {
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2" "$3")"
  [ $((r - b)) -le 12 ] && [ $((b - r)) -le 12 ] && [ "$r" -ge $((g + 30)) ]
}
# The number of such purple pixels in the rectangle X Y W H of a screenshot.
purple_pixels() {
  /usr/bin/convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3; g = $4; b = $5; d = r - b; if (d < 0) d = -d; if (d <= 12 && r >= g + 30) n++ } END { print n + 0 }'
}

# Moves a window by a few pixels and waits for the move: the window manager handles its requests
# in order, so what was asked of it before has been handled by then.
wm_nudge=0
handled() {
  local X Y WIDTH HEIGHT before
  client_area "$1"
  before="$X $Y"
  wm_nudge=$((wm_nudge + 10))
  xdotool windowmove "$1" $((X - wm_nudge)) "$Y"
  for _ in $(seq 150); do
    client_area "$1"
    [ "$X $Y" != "$before" ] && return 0
    sleep 0.2
  done
  fail "the window manager did not move window $1"
}

# Mapped and not minimised.
shown() { viewable "$1" && ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }

# True when the veil covers the whole screen.
veil_full_screen() {
  local X Y WIDTH HEIGHT screen
  screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  client_area "$veil"
  [ "${WIDTH}x$HEIGHT" = "$screen" ]
}

# hold_when_veil_active: starts the client that holds the program still (SIGSTOP) the moment the
# window manager names the veil active, before the program hears of it; held waits for that
# moment, and fails with the message given when it does not come. The test lets the program go
# on (signal_ours CONT) and ends the client at its end (stop_ours "$stopper").
stopper=''
hold_when_veil_active() {
  stopper_said="$TMPDIR/stopper.out"
  : >"$stopper_said"
  # Built first: on a busy machine the build waits for a job token, longer than the client's start.
  local client
  client=$(helper stop_when_active -lX11)
  "$client" "$app_pid" "$veil" >"$stopper_said" &
  stopper=$!
  wait_for 30 grep -qx ready "$stopper_said" || fail "the stopping client did not start"
}
held() {
  wait_for 60 grep -qx stopped "$stopper_said" || fail "$1"
  stopper=''
}

# hold and let_go: the program held still (SIGSTOP), as a loaded machine holds it, and let go on;
# release_app, for a test's EXIT trap, lets a held program go before it is stopped.
held=0
hold() { signal_ours STOP "$app_pid"; held=1; }
let_go() { signal_ours CONT "$app_pid"; held=0; }
release_app() { [ "$held" = 1 ] && ours "$app_pid" && kill -CONT "$app_pid" 2>/dev/null; stop_app; }
