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
mkdir -p "$work/wm"
HOME="$work/wm" openbox --config-file "$bench_dir/../tests/e2e/rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

client_ids() { xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d , | tr ' ' '\n' | sed '/^$/d'; }
owned_by() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
shown_windows() { local w; for w in $(client_ids); do [ "$(owned_by "$w")" = "$1" ] && viewable "$w" && echo "$w"; done; return 0; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Polls a command for up to SECONDS; fails when it never succeeds.
until_true() {
  local end=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# One program through every round; prints "round rss_kib" lines.
day() {
  local bin=$1 home app palette capture saved round x y width height info
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -p "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  # A desktop has something that shows a saved file in its folder; here it does nothing.
  mkdir -p "$home/bin"
  printf '#!/bin/sh\nexit 0\n' >"$home/bin/xdg-open"
  chmod +x "$home/bin/xdg-open"
  PATH=$home/bin:$PATH HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime "$bin" </dev/null >"$home/out.txt" 2>&1 &
  app=$!
  pids+=("$app")
  # The palette and the first-run window; Return closes the latter.
  two_shown() { [ "$(shown_windows "$app" | wc -l)" -ge 2 ]; }
  until_true 30 two_shown || { echo "no first-run window" >&2; return 1; }
  palette=$(for w in $(shown_windows "$app"); do [ "$(xdotool getwindowname "$w")" != Vantrel ] || echo "$w"; done)
  local first
  first=$(shown_windows "$app" | grep -vx "$palette" | head -n 1)
  for _ in $(seq 20); do
    timeout 3 xdotool windowactivate --sync "$first" >/dev/null 2>&1 || true
    xdotool key Return
    sleep 0.5
    viewable "$first" || break
  done
  viewable "$first" && { echo "the first-run window stays" >&2; return 1; }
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
    timeout 3 xdotool windowactivate --sync "$capture" >/dev/null 2>&1 || true
    info=$(xwininfo -id "$capture")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    height=$(sed -n 's/.*Height: *//p' <<<"$info")
    # The quarter-turn button: 660 points from the window's left, 62 from its bottom.
    xdotool mousemove $((x + 660)) $((y + height - 62)) click 1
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
