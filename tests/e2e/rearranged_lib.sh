# Monitors rearranged within one grab of the server, nothing added or removed, under the palette
# and the key-code window, for the tests that source this after lib.sh. The toolkit keeps its
# screens as they were and tells nothing; the windows stay where they are, on a monitor of
# another ratio.
# shellcheck shell=bash
# shellcheck source=monitor_move_lib.sh
source "$(dirname "$E2E_LIB")/monitor_move_lib.sh"
# shellcheck source=key_window_lib.sh
source "$(dirname "$E2E_LIB")/key_window_lib.sh"

# rearrange NAME WxH+X+Y [NAME WxH+X+Y...]: lays the monitors named out again, all at once
# (relay_monitor.c); returns once the server lists each so.
rearrange() {
  local name geometry size at
  "$(helper relay_monitor -lxcb -lxcb-randr)" "$@" || fail "the monitors could not be laid out again: $*"
  xrandr --listmonitors
  while [ $# -gt 0 ]; do
    name=$1 geometry=$2 size=${2%%+*} at=${2#*+}
    at=${at/+/\\+}
    xrandr --listmonitors | grep -Eq " $name ${size%x*}/[0-9]+x${size#*x}/[0-9]+\+$at( |\$)" ||
      fail "the server does not list the monitor $name at $geometry: $(xrandr --listmonitors | tr '\n' ' ')"
    shift 2
  done
}

# follows_at NAME ID POINTS_WIDE POINTS_HIGH RATIO MONITOR: fails unless the window lies on the
# monitor "WxH+X+Y" at its size in points in that monitor's pixels (RATIO), limits included,
# give or take the rounding of its height.
follows_at() {
  local name=$1 id=$2 wide high slack X Y WIDTH HEIGHT
  wide=$(awk -v p="$3" -v r="$5" 'BEGIN { printf "%d", p * r + 0.5 }')
  high=$(awk -v p="$4" -v r="$5" 'BEGIN { printf "%d", p * r + 0.5 }')
  slack=$(awk -v r="$5" 'BEGIN { printf "%d", r + 0.999 }')
  wait_for 30 on_monitor "$id" "$6" || fail "$name: no longer on the monitor $6"
  wait_for 30 follows "$id" "$wide" "$high" "$slack" ||
    fail "$name: on the monitor $6 at ratio $5 it is $(client_area "$id"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$id"), not ${wide}x$high"
}

# fold_palette RATIO: a real click on the palette's fold control (its middle 11 by 23 points into
# the content, the palette's lowest 112 points) at the ratio it is shown at: the palette folds to
# its two top rows, 78 points lower, and its limits follow. A click where no control lies (164 by
# 100 points into the content) first gives the palette the activation, which the front canvas
# takes.
fold_palette() {
  local ratio=$1 X Y WIDTH HEIGHT folded at
  client_area "$palette"
  folded=$(awk -v h="$HEIGHT" -v r="$ratio" 'BEGIN { printf "%d", h - 78 * r + 0.5 }')
  at() { awk -v x="$X" -v y="$Y" -v h="$HEIGHT" -v r="$ratio" -v px="$1" -v py="$2" \
    'BEGIN { printf "%d %d", x + px * r, y + h - 112 * r + py * r }'; }
  # shellcheck disable=SC2046 # two numbers
  xdotool mousemove $(at 164 100) click 1
  note "first click at $(at 164 100), fold control at $(at 11 23), palette $(xwininfo -id "$palette" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
  # shellcheck disable=SC2046
  xdotool mousemove $(at 11 23) click 1
  wait_for 30 follows "$palette" "$WIDTH" "$folded" 1 ||
    fail "after a click on its fold control the palette is $(client_area "$palette"; echo "${WIDTH}x$HEIGHT") pixels with limits $(size_limits "$palette"), not ${WIDTH}x$folded"
  screenshot folded
}

# Starts the program, opens the key-code window and notes both windows' size in points at the
# main monitor's ratio 1: palette_points and key_points ("WIDE HIGH").
start_palette_and_key_window() {
  local X Y WIDTH HEIGHT
  start_to_palette
  open_key_window
  client_area "$palette"
  palette_points="$WIDTH $HEIGHT"
  client_area "$keywin"
  key_points="$WIDTH $HEIGHT"
  note "palette ${palette_points/ /x} points, key-code window ${key_points/ /x} points"
}
