#!/usr/bin/env bash
# Resident memory over a working day: the real program on a busy 1280x1024 screen under openbox
# goes through CYCLES rounds of Ctrl+Z (capture the screen), a click on the quarter-turn button,
# Ctrl+S (save into the capture folder) and Ctrl+W (hide the capture window), and its resident
# size (VmRSS) is read after each round. Prints the size after the 1st, 5th, 25th, 50th and last
# rounds and the growth from the 5th to the last (goal: at most 16 MB over 100 rounds). Memory
# does not depend on the machine's load, but the load average is printed all the same.
#   bash bench/memory_day.sh [CYCLES] [VANTREL_BINARY...]
# Each binary given (default: this build's) is measured in turn on the same screen.
source "$(dirname "$0")/lib.sh"
cycles=${1:-100}
shift || true
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$build/bin/vantrel")
need_packages imagemagick xvfb openbox xdotool x11-utils
for bin in "${binaries[@]}"; do [ -x "$bin" ] || { echo "no program at $bin" >&2; exit 1; }; done
start_x 1280x1024x24
start_openbox

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# One program through every round; prints "round rss_kib" lines.
day() {
  local bin=$1 capture saved round
  start_to_palette "$bin" || return 1
  for ((round = 1; round <= cycles; round++)); do
    timeout 3 xdotool windowactivate --sync "$palette" >/dev/null 2>&1 || true
    xdotool key ctrl+z
    capture=''
    for _ in $(seq 300); do
      capture=$(shown_windows "$app" | grep -vx "$palette" | head -n 1 || true)
      [ -n "$capture" ] && break
      sleep 0.1
    done
    [ -n "$capture" ] || { echo "round $round: no capture window" >&2; return 1; }
    click_turn_button "$capture"
    # The save command is refused while the turn runs: press Ctrl+S until the file is there.
    saved=''
    for _ in $(seq 60); do
      xdotool key ctrl+s
      sleep 0.25
      saved=$(find "$home" -maxdepth 3 -name 'Capt *.png' -print -quit)
      [ -n "$saved" ] && break
    done
    [ -n "$saved" ] || { echo "round $round: nothing saved" >&2; return 1; }
    if [ "$round" -eq 1 ]; then
      [ "$(/usr/bin/identify -format '%wx%h' "$saved")" = 1024x1280 ] || { echo "the saved capture is not turned" >&2; return 1; }
    fi
    rm -f "$saved"
    xdotool key ctrl+w
    hidden() { ! viewable "$capture"; }
    until_true 10 hidden || { echo "round $round: the capture window stays" >&2; return 1; }
    echo "$round $(rss_kib "$app")"
  done
  kill -KILL "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

for bin in "${binaries[@]}"; do
  load_start=$(load_now)
  day "$bin" >"$work/rounds.txt"
  load_end=$(load_now)
  at() { awk -v r="$1" '$1 == r { printf "%.0f", $2 / 1024 }' "$work/rounds.txt"; }
  fifth=$(at 5)
  last=$(at "$cycles")
  echo "$bin: resident MB after round 1: $(at 1), 5: $fifth, 25: $(at 25), 50: $(at 50), $cycles: $last;" \
    "growth from the 5th: $((last - fifth)) MB (goal <= 16) | load $load_start to $load_end"
done
