#!/usr/bin/env bash
# CPU cost of one motion of a drag on the full-screen veil, for the program and the X server
# (and, apart, the compositing manager), on a private 3840x2160 X server with openbox and
# xcompmgr. Each round starts the program with a fresh home, switches the veil to full screen
# and makes one drag per kind of shape: the mouse is pressed, moved MOTIONS times at about
# 125 Hz as a hand adjusting a shape does, and released; the CPU time that each process spent
# during the motions is read from /proc/PID/stat. The figures are medians of ROUNDS rounds.
#
# Kinds of shape (the box's size while the mouse wanders a few pixels around it):
#   small 120x80, medium 700x450, large 2100x900, and sweep: a shape drawn from nothing up to
#   2800x1200 in one long drag.
#
# The X server's own cost of the same motions is measured in the same loop: before or after each
# round (in turn), the same drags are made over the bare screen with the program not running.
# It is what the program cannot save: the motions themselves, the pointer, the window manager.
#
# Usage: bench/veil_drag_cost.sh [VANTREL_BINARY...]
#   With two binaries (for instance a build before and after a change) both are measured in the
#   same run, round by round in turn, and each is given as a ratio of the first.
#   Default: build/bin/vantrel. MOTIONS (default 400), ROUNDS (default 7) and KINDS (a list of
#   the kinds above, default all) may be set. PROFILE=DIR records a perf profile of the program
#   and of the X server during each large drag (or each drag of kind PROFILE_KIND) into DIR.
#   CALLGRIND=DIR runs the X server and the program under callgrind, taking their instructions
#   during the motions only, and prints instructions per motion, which do not depend on the
#   machine's load; the motions then come every MOTION_INTERVAL seconds (default 0.1 there,
#   0.008 otherwise), so that each one is handled and painted on its own even at callgrind's
#   pace. The dumps stay in DIR.
# The target is at most 2 ms of program plus X server CPU per motion.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
motions=${MOTIONS:-400}
rounds=${ROUNDS:-7}
kinds=(${KINDS:-small medium large sweep})
profile=${PROFILE:-}
callgrind=${CALLGRIND:-}
[ -z "$callgrind" ] || { mkdir -p "$callgrind" && callgrind=$(cd "$callgrind" && pwd); }
interval=${MOTION_INTERVAL:-$([ -n "$callgrind" ] && echo 0.1 || echo 0.008)}
# Runs a command in the place of the (background) shell that calls this, so that $! is its
# process; under callgrind when asked.
counted() {
  local who=$1
  shift
  if [ -n "$callgrind" ]; then
    exec valgrind --tool=callgrind --callgrind-out-file="$callgrind/$who.%p" "$@"
  else
    exec "$@"
  fi
}
# Callgrind's dumps each hold what was counted since the one before: one dump before the
# motions, another after them, named NAME, which holds the motions alone.
count_on() { [ -z "$callgrind" ] || for pid; do callgrind_control --dump=before "$pid" >/dev/null; done; }
count_dump() {
  local name=$1 pid
  shift
  [ -z "$callgrind" ] || for pid; do callgrind_control --dump="$name" "$pid" >/dev/null; done
}
patience=$([ -n "$callgrind" ] && echo 600 || echo 100)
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
  counted xserver Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp -noreset 3>"$work/displayfd" >/dev/null 2>&1 &
  xvfb_pid=$!
  local display
  read -r -t 20 display <"$work/displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
  mkdir -p "$work/wm"
  HOME="$work/wm" openbox --config-file "$root/scripts/openbox-rc.xml" >/dev/null 2>&1 &
  wm_pid=$!
  xcompmgr >/dev/null 2>&1 &
  comp_pid=$!
  for _ in $(seq "$patience"); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

# client_area, shared with the end-to-end tests.
# shellcheck source=../tests/e2e/palette_lib.sh
source "$root/tests/e2e/palette_lib.sh"

# The pointer path of one drag: "anchor_x anchor_y" on the first line, then one "x y" a motion.
# A shape of a given size is adjusted: the pointer wanders around the box's far corner by up to
# 60 pixels across and 30 down, 6 and 3 pixels a motion. The sweep grows the box from nothing.
drag_path() {
  local kind=$1 i x0 y0 w h
  case $kind in
    small) x0=1000 y0=1000 w=120 h=80 ;;
    medium) x0=600 y0=600 w=700 h=450 ;;
    large) x0=400 y0=500 w=2100 h=900 ;;
    sweep) x0=200 y0=400 w=0 h=0 ;;
    *) echo "unknown kind of shape: $kind" >&2; return 1 ;;
  esac
  echo "$x0 $y0"
  for ((i = 1; i <= motions; i++)); do
    if [ "$kind" = sweep ]; then
      echo "$((x0 + (i * 7) % 3000)) $((y0 + (i * 3) % 1500))"
    else
      # A triangle wave: 0, 6, ..., 60, 54, ..., 0, ...
      local t=$((i % 20)) u=$((i % 40))
      [ "$t" -gt 10 ] && t=$((20 - t))
      [ "$u" -gt 20 ] && u=$((40 - u))
      echo "$((x0 + w - 30 + 6 * t)) $((y0 + h - 30 + 3 * u))"
    fi
  done
}

# The xdotool arguments of a drag's motions, one "mousemove x y sleep INTERVAL" a motion.
motion_command() {
  local x y
  while read -r x y; do
    printf '%s\n' mousemove "$x" "$y" sleep "$interval"
  done < <(tail -n +2 <<<"$1")
}

# The same drag over the bare screen, the program not running: prints "server_ms compositor_ms"
# per motion.
bare_drag() {
  local kind=$1 path x0 y0 cmd=() s0 c0 s1 c1
  path=$(drag_path "$kind") || return 1
  read -r x0 y0 <<<"$(head -n 1 <<<"$path")"
  mapfile -t cmd < <(motion_command "$path")
  xdotool mousemove "$x0" "$y0" mousedown 1
  sleep 0.5
  count_on "$xvfb_pid"
  s0=$(ticks "$xvfb_pid") c0=$(ticks "$comp_pid")
  xdotool "${cmd[@]}"
  sleep 0.5
  s1=$(ticks "$xvfb_pid") c1=$(ticks "$comp_pid")
  count_dump "bare-$kind" "$xvfb_pid"
  xdotool mouseup 1
  sleep 0.3
  awk -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v n="$motions" -v hz="$hz" \
    'BEGIN { printf "%.3f %.3f\n", s * 1000 / hz / n, c * 1000 / hz / n }'
}

# One drag of one kind on the shown full-screen veil; prints "program_ms server_ms compositor_ms"
# per motion.
drag() {
  local kind=$1 path x0 y0 cmd=() x y
  path=$(drag_path "$kind") || return 1
  read -r x0 y0 <<<"$(head -n 1 <<<"$path")"
  mapfile -t cmd < <(motion_command "$path")
  xdotool mousemove "$x0" "$y0" mousedown 1
  sleep 0.5
  local a0 s0 c0 a1 s1 c1 perf_pids=()
  if [ -n "$profile" ] && [ "$kind" = "${PROFILE_KIND:-large}" ]; then
    mkdir -p "$profile"
    perf record -q --call-graph dwarf -p "$app_pid" -o "$profile/program.$BASHPID.data" >/dev/null 2>&1 &
    perf_pids+=($!)
    perf record -q --call-graph dwarf -p "$xvfb_pid" -o "$profile/xserver.$BASHPID.data" >/dev/null 2>&1 &
    perf_pids+=($!)
    sleep 1
  fi
  count_on "$app_pid" "$xvfb_pid"
  a0=$(ticks "$app_pid") s0=$(ticks "$xvfb_pid") c0=$(ticks "$comp_pid")
  xdotool "${cmd[@]}"
  sleep 0.5
  a1=$(ticks "$app_pid") s1=$(ticks "$xvfb_pid") c1=$(ticks "$comp_pid")
  count_dump "$(basename "$binary_now")-$kind" "$app_pid" "$xvfb_pid"
  local pid
  for pid in "${perf_pids[@]}"; do kill -INT "$pid"; wait "$pid" 2>/dev/null; done
  # The read-outs end on the last shape: the size read-out copies its size.
  read -r x y <<<"$(tail -n 1 <<<"$path")"
  local want="$(( (x > x0 ? x - x0 : x0 - x) + 1 )), $(( (y > y0 ? y - y0 : y0 - y) + 1 ))"
  xdotool mouseup 1
  sleep 0.3
  client_area "$palette"
  xdotool mousemove $((X + 132)) $((Y + HEIGHT - 112 + 12)) click 1
  sleep 0.5
  local copied
  copied=$(xclip -selection clipboard -o 2>/dev/null || true)
  [ "$copied" = "$want" ] || echo "warning: after the $kind drag the size read-out copied \"$copied\", not \"$want\"" >&2
  awk -v a=$((a1 - a0)) -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v n="$motions" -v hz="$hz" \
    'BEGIN { printf "%.3f %.3f %.3f\n", a * 1000 / hz / n, s * 1000 / hz / n, c * 1000 / hz / n }'
}

# One round with one binary: one line "kind program_ms server_ms compositor_ms" a kind of shape.
round() {
  local binary=$1 home="$work/home" veil='' w kind line
  palette='' binary_now=$binary
  rm -rf "$home"
  mkdir -p "$home/config"
  HOME="$home" XDG_CONFIG_HOME="$home/config" counted "program-$(basename "$binary")" "$binary" >"$work/app.out" 2>&1 &
  app_pid=$!
  for _ in $(seq "$patience"); do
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

  for kind in "${kinds[@]}"; do
    line=$(drag "$kind") || return 1
    echo "$kind $line"
  done

  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=''
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One round of drags over the bare screen: one line "kind server_ms compositor_ms" a kind.
bare_round() {
  local kind line
  for kind in "${kinds[@]}"; do
    line=$(bare_drag "$kind") || return 1
    echo "$kind $line"
  done
}

load() { cut -d ' ' -f 1 /proc/loadavg; }

start_servers
declare -A results
bare_results='' loads=()
for ((r = 1; r <= rounds; r++)); do
  loads+=("$(load)")
  # The bare screen's drags take turns: first in odd rounds, last in even ones.
  order=("${!binaries[@]}")
  if [ $((r % 2)) = 1 ]; then order=(bare "${order[@]}"); else order+=(bare); fi
  for step in "${order[@]}"; do
    if [ "$step" = bare ]; then
      lines=$(bare_round) || { echo "round $r over the bare screen failed" >&2; continue; }
      bare_results+="$lines"$'\n'
      while read -r kind line; do
        echo "round $r, bare screen, $kind: X server, compositor ms per motion: $line" >&2
      done <<<"$lines"
      continue
    fi
    b=$step
    lines=$(round "${binaries[$b]}") || { echo "round $r of ${binaries[$b]} failed" >&2; continue; }
    results[$b]+="$lines"$'\n'
    while read -r kind line; do
      echo "round $r, binary $((b + 1)), $kind: program, X server, compositor ms per motion: $line" >&2
    done <<<"$lines"
  done
  loads+=("$(load)")
done

echo "Per motion of a drag on a 3840x2160 full-screen veil, medians of $rounds rounds of $motions motions (ms CPU);"
echo "load average (1 min) at the start and end of each round: ${loads[*]}"
for b in "${!binaries[@]}"; do
  echo "#$((b + 1)) ${binaries[$b]}"
done
echo "bare: the same drags over the bare screen, without the program"
printf '%-8s %-7s %10s %10s %12s %12s %14s\n' kind binary program 'X server' 'prog+server' 'ratio to #1' compositor
for kind in "${kinds[@]}"; do
  first_total=''
  data=$(awk -v k="$kind" '$1 == k { print $2, $3 }' <<<"$bare_results")
  if [ -n "$data" ]; then
    server=$(awk '{ print $1 }' <<<"$data" | median)
    comp=$(awk '{ print $2 }' <<<"$data" | median)
    printf '%-8s %-7s %10s %10s %12s %12s %14s\n' "$kind" bare - "$server" "$server" - "$comp"
  fi
  for b in "${!binaries[@]}"; do
    data=$(awk -v k="$kind" '$1 == k { print $2, $3, $4 }' <<<"${results[$b]:-}")
    [ -n "$data" ] || continue
    prog=$(awk '{ print $1 }' <<<"$data" | median)
    server=$(awk '{ print $2 }' <<<"$data" | median)
    comp=$(awk '{ print $3 }' <<<"$data" | median)
    total=$(awk '{ print $1 + $2 }' <<<"$data" | median)
    [ -z "$first_total" ] && first_total=$total
    ratio=$(awk -v t="$total" -v f="$first_total" 'BEGIN { if (f > 0) printf "%.2f", t / f; else print "-" }')
    printf '%-8s %-7s %10s %10s %12s %12s %14s\n' "$kind" "#$((b + 1))" "$prog" "$server" "$total" "$ratio" "$comp"
  done
done
echo "Target: program + X server at most 2 ms per motion."

# Instructions per motion from the dumps: each dump holds what was counted during one drag.
if [ -n "$callgrind" ]; then
  echo
  echo "Instructions per motion (callgrind; a motion every $interval s), medians over rounds:"
  printf '%-8s %-28s %16s %16s\n' kind binary program 'X server'
  for kind in "${kinds[@]}"; do
    for name in bare "${binaries[@]}"; do
      tag=$([ "$name" = bare ] && echo bare || basename "$name")
      count() { # the totals of the dumps of one process kind and drag
        grep -l "^desc: Trigger: dump $tag-$kind\$" "$callgrind"/$1.* 2>/dev/null \
          | xargs -r -n 1 awk -v n="$motions" '/^summary:/ { printf "%.0f\n", $2 / n; exit }' | median
      }
      prog=$([ "$tag" = bare ] && echo - || count "program-$tag")
      printf '%-8s %-28s %16s %16s\n' "$kind" "$tag" "${prog:--}" "$(count xserver)"
    done
  done
fi
exit 0
