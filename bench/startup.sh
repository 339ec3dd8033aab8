#!/usr/bin/env bash
# Start-up: the time from exec to the first window mapped (the program's palette), and to the
# first drawing in one of its windows, for the program and for a minimal Qt Widgets window that
# this script builds with the same Qt, taking turns in each round, on a private X server without
# a window manager. The minimal window maps before it loads any font, so the time to the first
# drawing is the fairer comparison of what a user sees. The program starts with a fresh home (no
# settings: its first-run window follows the palette) and with a full preferences file, each
# without and with a session bus. Prints medians of RUNS (default 7), the ratio to the minimal
# window and the load average.
#   bash bench/startup.sh [RUNS] [VANTREL_BINARY...]
source "$(dirname "$0")/lib.sh"
runs=${1:-7}
shift || true
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$build/bin/vantrel")
need_packages xvfb x11-utils libx11-dev libxdamage-dev qt6-base-dev
for bin in "${binaries[@]}"; do [ -x "$bin" ] || { echo "no program at $bin" >&2; exit 1; }; done
start_x 1280x1024x24
cc -O2 -o "$work/time_to_map" "$bench_dir/drivers/time_to_map.c" -lX11 -lXdamage
# shellcheck disable=SC2046
g++ -O2 -std=c++17 -fPIC -o "$work/minimal_window" "$bench_dir/drivers/minimal_window.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)

# A full preferences file: the one the program writes when it quits after its first run (under
# a window manager for that run only, which the first-run window needs to take the Return key).
need_packages openbox xdotool dbus-daemon dbus-x11
start_openbox
wm=${pids[-1]}
start_to_palette "${binaries[0]}"
kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$app" 2>/dev/null || true
kill "$wm"
wait "$wm" 2>/dev/null || true
full=$home
prefs=$(find "$full/config" -name '*Prefs*' -print -quit)
[ -n "$prefs" ] || { echo "the program wrote no preferences file" >&2; exit 1; }

# "MAP PAINT" milliseconds of one start in a home of the kind given (fresh or full).
start_ms() {
  local kind=$1 bin=$2 home
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -p "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  [ "$kind" = full ] && cp -r "$full/config/." "$home/config/"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime "$work/time_to_map" 20000 "$bin" </dev/null 2>/dev/null || echo "0.0 0.0"
  rm -rf "$home"
}

# Without a session bus, as on a bare X server, Qt's accessibility bridge first starts one for the
# display (dbus-launch), a cost both programs pay at their first text; with one, as on a desktop,
# it only connects. Both are measured.
session_bus() {
  if [ "$1" = desktop ]; then
    DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/dbus.pid")
    export DBUS_SESSION_BUS_ADDRESS
    pids+=("$(cat "$work/dbus.pid")")
  else
    unset DBUS_SESSION_BUS_ADDRESS
  fi
}

for bus in bare desktop; do
  session_bus "$bus"
  for kind in fresh full; do
    declare -A maps=() paints=()
    minimal_map=() minimal_paint=()
    loads=("$(load_now)")
    for ((r = 0; r < runs; r++)); do
      if ((r % 2 == 0)); then read -r m p < <(start_ms "$kind" "$work/minimal_window"); minimal_map+=("$m"); minimal_paint+=("$p"); fi
      for bin in "${binaries[@]}"; do
        read -r m p < <(start_ms "$kind" "$bin")
        maps[$bin]+=" $m"
        paints[$bin]+=" $p"
      done
      if ((r % 2 == 1)); then read -r m p < <(start_ms "$kind" "$work/minimal_window"); minimal_map+=("$m"); minimal_paint+=("$p"); fi
      loads+=("$(load_now)")
    done
    load=$(printf '%s\n' "${loads[@]}" | awk '{ s += $1 } END { printf "%.1f", s / NR }')
    mm=$(median "${minimal_map[@]}")
    mp=$(median "${minimal_paint[@]}")
    where="no session bus"
    [ "$bus" = desktop ] && where="a session bus"
    echo "== $kind home, $where: minimal Qt window mapped at $mm ms, drawn at $mp ms (medians of $runs), load $load"
    for bin in "${binaries[@]}"; do
      # shellcheck disable=SC2086
      m=$(median ${maps[$bin]})
      # shellcheck disable=SC2086
      p=$(median ${paints[$bin]})
      echo "  $bin: mapped at $m ms, $(ratio "$m" "$mm")x (goal <= 1.2); drawn at $p ms, $(ratio "$p" "$mp")x"
    done
    unset maps paints
  done
done
