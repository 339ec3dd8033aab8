#!/usr/bin/env bash
# e2e-screen: 1600x1200x24
# At 4/3 pixels to the point, set as a user sets it (QT_SCALE_FACTOR 1.333, or Xft.dpi 128), a
# shape dragged on the full-screen veil is measured from the pixels pressed, however far from the
# corner: from pixel 0,0 to 120,120 it spans points 0 to 90 (pixel 120 lies in point 90, painted
# on pixels 120 and 121), 91 by 91; to 1000,1000, points 0 to 750, 751 by 751. Read a pixel up and
# left, as when the press is scaled back by a ratio a hair too small, it would read 90 and 750.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=veil_monitor_lib.sh
source "$(dirname "$E2E_LIB")/veil_monitor_lib.sh"

# How the ratio is set | the shapes, each "x y size" dragged from pixel 0,0.
setups=(
  'QT_SCALE_FACTOR=1.333|120 120 91, 91;1000 1000 751, 751;47 200 36, 151'
  'Xft.dpi: 128|120 120 91, 91;1000 1000 751, 751;1 599 2, 450'
)

first_home=$HOME setup_number=0
for setup in "${setups[@]}"; do
  IFS='|' read -r how shapes <<<"$setup"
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
  palette_ratio=1.333
  note "ratio set by $how"
  # Each start is a first one, from a home of its own.
  export HOME XDG_CONFIG_HOME
  setup_number=$((setup_number + 1))
  HOME=$first_home/setup-$setup_number
  XDG_CONFIG_HOME=$HOME/.config
  mkdir -p "$XDG_CONFIG_HOME"
  start_to_palette
  find_veil || fail "no veil on the screen"
  # The palette out of the way of the drags, at the screen's lower right.
  xdotool windowmove --sync "$palette" 1320 1000 2>/dev/null || xdotool windowmove "$palette" 1320 1000
  switch_veil_mode
  client_area "$veil"
  [ "${WIDTH}x$HEIGHT+$X+$Y" = "1600x1200+0+0" ] ||
    fail "with $how the full-screen veil is ${WIDTH}x$HEIGHT+$X+$Y, not the screen"
  IFS=';' read -ra list <<<"$shapes"
  for shape in "${list[@]}"; do
    read -r x y size <<<"$shape"
    # Each read-out is taken fresh: the clipboard holds the last one.
    printf 'none' | xclip -selection clipboard
    draw_on_veil 0 0 "$x" "$y"
    size_reads "$size" "with $how, from pixel 0,0 to $x,$y"
  done
  # Quit the program, so that the next setup starts it anew with its own ratio.
  stop_app
done
fail_on_faults
exit 0
