# Veil captures on a desktop of two monitors, for the tests that source this after lib.sh.
# Splits the screen into two monitors, covers the desktop with a picture whose every pixel
# differs from its neighbours (kept as desktop.ppm), and gives capture_at, which checks one veil
# capture against the screen's own pixels.
# shellcheck shell=bash

# A test may lay out monitors of its own first; two halves otherwise.
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 1" ] && split_monitors
# shellcheck source=desktop_pattern_lib.sh
source "$(dirname "$E2E_LIB")/desktop_pattern_lib.sh"
pattern_desktop

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"

# The program's other window with a blank title (or one shown as the program's name) is the veil.
find_veil() {
  local w title
  for _ in $(seq 150); do
    for w in $(app_windows); do
      [ "$w" = "$palette" ] && continue
      title=$(window_title "$w")
      if [ -z "${title// /}" ] || [ "$title" = "Vantrel" ]; then echo "$w"; return 0; fi
    done
    sleep 0.2
  done
  return 1
}

# The window's inside in root pixels: "X Y W H".
inside() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}'
}

# One veil capture with the veil moved to root pixel X,Y, which must say DPI dots per inch;
# NAME labels the output files.
capture_at() {
  local name=$1 x=$2 y=$3 want=$4
  rm -f "$prefs" # a first start, with the veil on the screen
  start_to_palette
  local veil
  veil=$(find_veil) || fail "no veil on the screen"
  xdotool windowmove --sync "$veil" "$x" "$y" 2>/dev/null || xdotool windowmove "$veil" "$x" "$y"
  sleep 1
  local vx vy vw vh
  read -r vx vy vw vh <<<"$(inside "$veil")"
  note "$name: veil $veil at $vx,$vy size ${vw}x$vh (root pixels)"
  screenshot "$name-before"

  activate "$palette"
  xdotool key ctrl+shift+v
  local capture=''
  for _ in $(seq 300); do
    capture=$(windows_named '.' | grep -vx "$palette" | grep -vx "$veil" | head -n 1 || true)
    [ -n "$capture" ] && break
    sleep 0.2
  done
  [ -n "$capture" ] || fail "$name: no capture window after Ctrl+Shift+V"
  screenshot "$name-captured"
  activate "$capture"
  xdotool key ctrl+s
  local saved=''
  for _ in $(seq 150); do
    saved=$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)
    [ -n "$saved" ] && break
    sleep 0.2
  done
  [ -n "$saved" ] || fail "$name: Ctrl+S saved no capture"
  sleep 0.5
  mv "$saved" "$E2E_OUTPUT/$name.png"

  same_as_screen "$name" "$E2E_OUTPUT/$name.png" "$vx" "$vy" "$vw" "$vh" "$want"

  activate "$palette"
  xdotool key ctrl+q
  wait_exit 60 || fail "$name: the program still runs 60 s after Ctrl+Q"
}

