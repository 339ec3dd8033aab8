# Checks of a modal window of the program opened through the real keys and mouse, for the tests
# that source this after lib.sh: it gets a frame with neither a minimise nor a maximise (nor
# full-screen) button, refuses to be minimised when asked, belongs to the window it opened over
# (or to the program's window group) and stays above that window when it is clicked, and answers
# Escape.
# shellcheck shell=bash
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly COLOUR_AT='112 61' # PushButtSelColRect, the shape's colour

# Waits for a window of the program that was not shown before (the ids given) and prints it.
new_window() {
  local w
  w=$(other_window "$@")
  [ -n "$w" ] || return 1
  echo "$w"
}

# A point of the owner's client area (screen "x y") that the dialog and its frame leave uncovered,
# on a grid of the owner's area.
uncovered_point() {
  local owner=$1 dialog=$2 X Y WIDTH HEIGHT dx dy dw dh i j px py
  client_area "$dialog"
  dx=$((X - 10)) dy=$((Y - 40)) dw=$((WIDTH + 20)) dh=$((HEIGHT + 50))
  client_area "$owner"
  for i in 1 3 5 7 9; do
    for j in 9 7 5 3 1; do
      px=$((X + WIDTH * i / 10)) py=$((Y + HEIGHT * j / 10))
      if [ "$px" -lt "$dx" ] || [ "$px" -ge $((dx + dw)) ] || [ "$py" -lt "$dy" ] || [ "$py" -ge $((dy + dh)) ]; then
        echo "$px $py"
        return 0
      fi
    done
  done
  return 1
}

# The window's client area as WIDTHxHEIGHT+X+Y.
geometry() {
  local X Y WIDTH HEIGHT
  client_area "$1"
  echo "${WIDTH}x$HEIGHT+$X+$Y"
}

# Moves the window to the corner of the screen farthest from the other window given and waits
# for the move.
move_away() {
  local X Y WIDTH HEIGHT screen_w screen_h centre_x centre_y to_x=0 to_y=0
  read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
  client_area "$2"
  centre_x=$((X + WIDTH / 2)) centre_y=$((Y + HEIGHT / 2))
  client_area "$1"
  [ "$centre_x" -lt $((screen_w / 2)) ] && to_x=$((screen_w - WIDTH - 10))
  [ "$centre_y" -lt $((screen_h / 2)) ] && to_y=$((screen_h - HEIGHT - 10))
  xdotool windowmove "$1" "$to_x" "$to_y"
  for _ in $(seq 150); do
    client_area "$1"
    [ $((X - to_x)) -le 20 ] && [ $((to_x - X)) -le 20 ] && [ $((Y - to_y)) -le 40 ] && [ $((to_y - Y)) -le 40 ] && return 0
    sleep 0.2
  done
  fail "the window manager did not move window $1 to $to_x,$to_y: $(geometry "$1")"
}

# The checks for one modal window: check_modal WHAT DIALOG OWNER (empty: shown over no window);
# answers the dialog with Escape.
check_modal() {
  local what=$1 dialog=$2 owner=$3 actions owner_seen leader left_edge top_edge X Y WIDTH HEIGHT
  note "$what: window $dialog ($(window_title "$dialog")), type $(window_type "$dialog")"
  wait_drawn "$dialog" || note "the $what is not drawn after 30 s"
  screenshot "$what"
  actions=$(allowed_actions "$dialog")
  note "$what: $actions; motif $(motif_hints "$dialog"); $(xprop -id "$dialog" _NET_WM_STATE)"
  grep -q _NET_WM_ACTION_MOVE <<<"$actions" || fail "the $what cannot be moved"
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "the $what cannot be closed from its frame"
  ! grep -q -e _NET_WM_ACTION_MINIMIZE -e _NET_WM_ACTION_MAXIMIZE -e _NET_WM_ACTION_FULLSCREEN <<<"$actions" ||
    fail "the $what can be minimised, maximised or made full screen"
  # It belongs to the window it opened over, or to the window group of the program that this
  # window is part of; shown over no window, to the program's window group.
  owner_seen=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  leader=$(xprop -id "${owner:-$dialog}" WM_CLIENT_LEADER | sed -n 's/.*# //p')
  note "$what: belongs to $owner_seen (opened over '$owner', whose group is $leader)"
  [ -n "$owner_seen" ] || fail "the $what belongs to no window"
  [ "$(printf '%d' "$owner_seen")" = "${owner:-none}" ] || [ "$(printf '%d' "$owner_seen")" = "$(printf '%d' "${leader:-0}")" ] ||
    fail "the $what belongs to $owner_seen, neither to the window '$owner' it opened over nor to its group $leader"
  # Its title bar is on the screen, to be moved by.
  read -r left_edge top_edge < <(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g' | awk '{ print $1, $3 }')
  client_area "$dialog"
  [ $((X - left_edge)) -ge 0 ] && [ $((Y - top_edge)) -ge 0 ] || fail "the $what's frame starts off the screen: $(geometry "$dialog")"

  xdotool windowminimize "$dialog"
  handled "$dialog"
  shown "$dialog" || fail "the $what was minimised"

  if [ -n "$owner" ]; then clicked_owner_below "$what" "$dialog" "$owner"; fi

  activate "$dialog"
  xdotool key Escape
  wait_for 30 gone "$dialog" || fail "Escape did not close the $what"
}

# A click on the window it belongs to, which the modal window blocks: it stays above it.
clicked_owner_below() {
  local what=$1 dialog=$2 owner=$3 point
  if ! point=$(uncovered_point "$owner" "$dialog"); then
    # Over its window: moved to the far corner of the screen from it.
    move_away "$dialog" "$owner"
    point=$(uncovered_point "$owner" "$dialog") ||
      fail "the $what covers the whole of its window: $(geometry "$dialog") over $(geometry "$owner")"
  fi
  # shellcheck disable=SC2086
  xdotool mousemove $point click 1
  handled "$dialog"
  shown "$dialog" || fail "a click on its window put the $what away"
  [ "$(stack_index "$dialog")" -gt "$(stack_index "$owner")" ] || fail "a click on its window put it above the $what"
}
