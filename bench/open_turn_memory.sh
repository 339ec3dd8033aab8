#!/usr/bin/env bash
# Peak resident memory of the whole program (VmHWM, its own start-up memory included) while it
# opens a 7680x4320 PNG through the real open dialog (Ctrl+Shift+I, the path typed, Return) and
# turns it a quarter with the real turn button, as multiples of the picture's bytes
# (width x height x 4). The peak is set back (/proc/PID/clear_refs) between the two steps, so each
# step's figure is its own. Each round checks that the turned picture is saved at 4320x7680.
# Medians of RUNS rounds; with several binaries they take turns within each round. Memory does
# not depend on the load, which is printed all the same. Goal: turn <= 2.2.
#   bash bench/open_turn_memory.sh [RUNS] [VANTREL_BINARY...]   (after ninja -C build capture_memory)
source "$(dirname "$0")/lib.sh"
runs=${1:-7}
shift || true
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$build/bin/vantrel")
need_packages imagemagick xvfb openbox xdotool x11-utils
maker=$build/bin/capture_memory
[ -x "$maker" ] || { echo "build capture_memory first (ninja -C build capture_memory)" >&2; exit 1; }
for bin in "${binaries[@]}"; do [ -x "$bin" ] || { echo "no program at $bin" >&2; exit 1; }; done
start_x 1280x1024x24
start_openbox
"$maker" --make "$work/big.png" 7680x4320
picture_kib=$((7680 * 4320 * 4 / 1024))

status_kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
times_picture() { awk -v a="$1" -v b="$picture_kib" 'BEGIN { printf "%.2f", a / b }'; }

# One round of one program; prints "START_KIB OPEN_PEAK_KIB TURN_PEAK_KIB".
one_round() {
  local bin=$1 capture dialog start open turn threads saved
  start_to_palette "$bin" || return 1
  sleep 1
  start=$(status_kib "$app" VmRSS)
  echo 5 >"/proc/$app/clear_refs"

  timeout 3 xdotool windowactivate --sync "$palette" >/dev/null 2>&1 || true
  xdotool key ctrl+shift+i
  dialog_shown() { dialog=$(shown_windows "$app" | grep -vx "$palette" | head -n 1); [ -n "$dialog" ]; }
  until_true 20 dialog_shown || { echo "no open dialog" >&2; return 1; }
  timeout 3 xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  sleep 0.5
  xdotool type --delay 5 "$work/big.png"
  sleep 0.3
  xdotool key Return
  # The capture window, once the dialog has gone and the picture is read.
  capture_shown() {
    capture=$(shown_windows "$app" | grep -vx "$palette" | grep -vx "$dialog" | head -n 1)
    [ -n "$capture" ]
  }
  until_true 60 capture_shown || { echo "no capture window" >&2; return 1; }
  settled
  open=$(status_kib "$app" VmHWM)

  echo 5 >"/proc/$app/clear_refs"
  threads=$(status_kib "$app" Threads)
  click_turn_button "$capture"
  # The turn runs on threads of its own: it has ended when they have.
  more_threads() { [ "$(status_kib "$app" Threads)" -gt "$threads" ]; }
  back_to_threads() { [ "$(status_kib "$app" Threads)" -le "$threads" ]; }
  until_true 10 more_threads || true
  until_true 60 back_to_threads || { echo "the turn did not end" >&2; return 1; }
  settled
  turn=$(status_kib "$app" VmHWM)

  # The turned picture, saved as PNG, has the turned size.
  saved=''
  for _ in $(seq 120); do
    xdotool key ctrl+s
    sleep 0.5
    saved=$(find "$home" -maxdepth 3 -name 'big*.png' -print -quit)
    [ -n "$saved" ] && [ "$(/usr/bin/identify -format '%wx%h' "$saved" 2>/dev/null)" = 4320x7680 ] && break
    saved=''
  done
  [ -n "$saved" ] || { echo "the turned picture was not saved at 4320x7680" >&2; return 1; }
  kill -KILL "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  rm -rf "$home"
  echo "$start $open $turn"
}

# Waits until the program's resident size stops changing (the hand-backs and paints are done).
settled() {
  local last=-1 now
  for _ in $(seq 100); do
    now=$(status_kib "$app" VmRSS)
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.3
  done
}

declare -A starts=() opens=() turns=()
loads=("$(load_now)")
for ((r = 0; r < runs; r++)); do
  order=("${binaries[@]}")
  ((r % 2)) && order=($(printf '%s\n' "${binaries[@]}" | tac))
  for bin in "${order[@]}"; do
    read -r s o t < <(one_round "$bin")
    starts[$bin]+=" $s" opens[$bin]+=" $o" turns[$bin]+=" $t"
  done
  loads+=("$(load_now)")
done
load=$(printf '%s\n' "${loads[@]}" | awk '{ s += $1 } END { printf "%.1f", s / NR }')
for bin in "${binaries[@]}"; do
  # shellcheck disable=SC2086
  echo "$bin: whole-process peak, x picture bytes ($((picture_kib / 1024)) MiB): open $(times_picture "$(median ${opens[$bin]})")," \
    "turn $(times_picture "$(median ${turns[$bin]})") (goal <= 2.2); resident before opening $(($(median ${starts[$bin]}) / 1024)) MiB" \
    "| medians of $runs, load $load"
done
