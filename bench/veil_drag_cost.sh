#!/usr/bin/env bash
# CPU cost of one motion of a drag on the full-screen veil, for the program and the X server
# (and, apart, the compositing manager), on a private 3840x2160 X server with openbox and
# xcompmgr. Each round starts the program with a fresh home, switches the veil to full screen,
# presses the mouse on it and moves it MOTIONS times at about 125 Hz, then reads the CPU time
# that each process spent from /proc/PID/stat. The figures are medians of ROUNDS rounds.
#
# Usage: bench/veil_drag_cost.sh [VANTREL_BINARY...]
#   With two binaries (for instance a build before and after a change) both are measured in the
#   same run, round by round in turn, and the second is given as a ratio of the first.
#   Default: build/bin/vantrel. MOTIONS (default 400) and ROUNDS (default 5) may be set.
# The target is at most 2 ms of program plus X server CPU per motion.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
motions=${MOTIONS:-400}
rounds=${ROUNDS:-5}
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$root/build/bin/vantrel")
for tool in Xvfb openbox xcompmgr xdotool xwininfo xclip; do
  command -v "$tool" >/dev/null || { echo "veil_drag_cost: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-drag.XXXXXX")
xvfb_pid='' wm_pid='' comp_pid='' app_pid=''
stop() {
  for pid in "$app_pid" "$comp_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  app_pid='' comp_pid='' wm_pid='' xvfb_pid=''
}
trap 'stop; rm -rf "$work"' EXIT

# CPU time of a process so far, in clock ticks (user + system).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

start_servers() {
  rm -f "$work/displayfd"
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp -noreset 3>"$work/displayfd" >/dev/null 2>&1 &
  xvfb_pid=$!
  local display
  read -r -t 20 display <"$work/displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
  mkdir -p "$work/wm"
  HOME="$work/wm" openbox --config-file "$root/tests/e2e/rc.xml" >/dev/null 2>&1 &
  wm_pid=$!
  xcompmgr >/dev/null 2>&1 &
  comp_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

# client_area, shared with the end-to-end tests.
# shellcheck source=../tests/e2e/palette_lib.sh
source "$root/tests/e2e/palette_lib.sh"

# One round with one binary; prints "program_ms server_ms compositor_ms" per motion.
round() {
  local binary=$1 home="$work/home" palette='' veil='' w
  rm -rf "$home"
  mkdir -p "$home/config"
  HOME="$home" XDG_CONFIG_HOME="$home/config" "$binary" >"$work/app.out" 2>&1 &
  app_pid=$!
  for _ in $(seq 100); do
    palette=$(xdotool search --all --pid "$app_pid" --name '^Vantrel$' 2>/dev/null | head -n 1 || true)
    [ -n "$palette" ] && break
    sleep 0.2
  done
  [ -n "$palette" ] || { echo "no palette" >&2; return 1; }
  sleep 1.5
  xdotool key Return # the first-run about window
  sleep 1
  for w in $(xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" = "$palette" ] && continue
    client_area "$w"
    [ "$WIDTH" -ge 200 ] && { veil=$w; break; }
  done
  [ -n "$veil" ] || { echo "no veil" >&2; return 1; }

  # Shift-click on the veil toggle: full screen. The palette is made active first and given
  # time, or the click would be the first click on an inactive palette, which shows the veil.
  xdotool windowactivate --sync "$palette" 2>/dev/null || true
  sleep 0.8
  client_area "$palette"
  local px=$X py=$((Y + HEIGHT - 112))
  xdotool mousemove $((px + 8)) $((py + 7)) keydown shift click 1 keyup shift
  sleep 1
  client_area "$veil"
  [ "$WIDTH" = 3840 ] || { echo "the veil is not full screen (${WIDTH}x$HEIGHT)" >&2; return 1; }

  # The drag: a press, MOTIONS moves over a wide area, a release.
  local x0=200 y0=400 cmd=() i
  for ((i = 1; i <= motions; i++)); do
    cmd+=(mousemove $((x0 + (i * 7) % 3000)) $((y0 + (i * 3) % 1500)) sleep 0.008)
  done
  xdotool mousemove "$x0" "$y0" mousedown 1
  sleep 0.5
  local a0 s0 c0 a1 s1 c1
  a0=$(ticks "$app_pid") s0=$(ticks "$xvfb_pid") c0=$(ticks "$comp_pid")
  xdotool "${cmd[@]}"
  sleep 0.5
  a1=$(ticks "$app_pid") s1=$(ticks "$xvfb_pid") c1=$(ticks "$comp_pid")
  xdotool mouseup 1
  sleep 0.3

  # The read-outs are final: the size read-out copies the last shape's size.
  local last=$(( motions )) ex ey
  ex=$((x0 + (last * 7) % 3000)) ey=$((y0 + (last * 3) % 1500))
  local want
  want="$(( (ex > x0 ? ex - x0 : x0 - ex) + 1 )), $(( (ey > y0 ? ey - y0 : y0 - ey) + 1 ))"
  client_area "$palette"
  xdotool mousemove $((X + 132)) $((Y + HEIGHT - 112 + 12)) click 1
  sleep 0.5
  local copied
  copied=$(xclip -selection clipboard -o 2>/dev/null || true)
  [ "$copied" = "$want" ] || echo "warning: the size read-out copied \"$copied\", not \"$want\"" >&2

  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=''
  awk -v a=$((a1 - a0)) -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v n="$motions" -v hz="$hz" \
    'BEGIN { printf "%.3f %.3f %.3f\n", a * 1000 / hz / n, s * 1000 / hz / n, c * 1000 / hz / n }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

start_servers
declare -A results
for ((r = 1; r <= rounds; r++)); do
  for b in "${!binaries[@]}"; do
    line=$(round "${binaries[$b]}") || { echo "round $r of ${binaries[$b]} failed" >&2; continue; }
    results[$b]+="$line"$'\n'
    echo "round $r, binary $((b + 1)): program, X server, compositor ms per motion: $line" >&2
  done
done

echo "Per motion of a drag on a 3840x2160 full-screen veil, medians of $rounds rounds of $motions motions (ms CPU):"
printf '%-10s %10s %10s %12s %14s\n' binary program 'X server' 'prog+server' compositor
first_total=''
for b in "${!binaries[@]}"; do
  data=$(sed '/^$/d' <<<"${results[$b]:-}")
  [ -n "$data" ] || continue
  prog=$(awk '{ print $1 }' <<<"$data" | median)
  server=$(awk '{ print $2 }' <<<"$data" | median)
  comp=$(awk '{ print $3 }' <<<"$data" | median)
  total=$(awk '{ print $1 + $2 }' <<<"$data" | median)
  printf '%-10s %10s %10s %12s %14s\n' "#$((b + 1))" "$prog" "$server" "$total" "$comp"
  [ -z "$first_total" ] && first_total=$total
  echo "  ${binaries[$b]}"
  awk -v t="$total" 'BEGIN { printf "  program + X server: %.2f x the 2 ms target\n", t / 2 }'
  [ "$b" -gt 0 ] && awk -v t="$total" -v f="$first_total" 'BEGIN { if (f > 0) printf "  ratio to #1: %.2f\n", t / f }'
done
exit 0
