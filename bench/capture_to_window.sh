#!/usr/bin/env bash
# In the program, Capture > Screen (Ctrl+Z) to the capture window shown, with the default
# settings, on a busy 1280x1024 screen under openbox: the time from the key to the capture
# window mapped and to its contents drawn (what the user waits for), median of RUNS, on all
# cores and held to two (taskset -c 0,1). The budget is the 100 ms relay plus 350 ms.
#   bash bench/capture_to_window.sh [RUNS]
# VANTREL_BEFORE=/path/to/an/older/build/bin/vantrel adds that build as one more column.
source "$(dirname "$0")/lib.sh"
runs=${1:-7}
need_packages imagemagick xvfb openbox xdotool x11-utils libx11-dev
program=$build/bin/vantrel
[ -x "$program" ] || { echo "build vantrel and screencapture first" >&2; exit 1; }
start_x 1280x1024x24
start_openbox


# Tells when a new window of a process is mapped and when it is first drawn.
painted_watch=$work/window_painted
cc -O2 -o "$painted_watch" "$bench_dir/drivers/window_painted.c" -lX11

# One capture: starts the program in a fresh home, closes its first-run window, presses
# Ctrl+Z on the palette and prints the milliseconds until a new window of the program is
# mapped and until it is drawn, as "MAPPED DRAWN".
one_capture() {
  local bin=$1 home app before=() start watch_pid mapped=0 drawn=0
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -p "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime "${prefix[@]}" "$bin" </dev/null >"$home/out.txt" 2>&1 &
  app=$!
  # Wait for the palette and the first-run window, then close the latter with Return.
  for _ in $(seq 150); do
    mapfile -t before < <(for w in $(client_ids); do [ "$(owned_by "$w")" = "$app" ] && echo "$w"; done)
    [ ${#before[@]} -ge 2 ] && break
    sleep 0.1
  done
  timeout 3 xdotool windowactivate --sync "${before[-1]}" >/dev/null 2>&1 || true
  xdotool key Return
  sleep 1
  mapfile -t before < <(client_ids)
  timeout 3 xdotool windowactivate --sync "${before[0]}" >/dev/null 2>&1 || true
  sleep 0.5
  "$painted_watch" "$app" 8000 </dev/null >"$home/watch.txt" 2>/dev/null &
  watch_pid=$!
  for _ in $(seq 100); do
    grep -q ready "$home/watch.txt" && break
    sleep 0.02
  done
  start=$(date +%s%N)
  xdotool key ctrl+z
  wait "$watch_pid" 2>/dev/null || true
  read -r mapped drawn < <(tail -n 1 "$home/watch.txt") || true
  # Not SIGTERM: the program takes it for a quit, which asks about the unsaved capture and
  # waits for an answer that nobody gives here.
  kill -KILL "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  ms_since() { if [ "${1:-0}" -gt "$start" ]; then echo $((($1 - start) / 1000000)); else echo 9999; fi; }
  echo "$(ms_since "$mapped") $(ms_since "$drawn")"
}

mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
columns=("$program")
[ -n "${VANTREL_BEFORE:-}" ] && columns+=("$VANTREL_BEFORE")
for cores in all 0,1; do
  prefix=()
  [ "$cores" = all ] || prefix=(taskset -c "$cores")
  echo "== cores: $cores, $runs runs, Ctrl+Z to the capture window mapped / drawn (median ms; budget 450)"
  # The builds take turns within each round, so that a change of the machine's load falls on all.
  declare -A mapped=() drawn=()
  alone=()
  for ((r = 0; r < runs; r++)); do
    for bin in "${columns[@]}"; do
      read -r m d < <(one_capture "$bin")
      mapped[$bin]+="$m "
      drawn[$bin]+="$d "
    done
    # The tool's own share: the same capture run from the shell, with the same settings.
    alone+=("$(XDG_RUNTIME_DIR=$work/runtime time_ms "${prefix[@]}" "$(dirname "$program")/screencapture" "$work/alone.png")")
  done
  for bin in "${columns[@]}"; do
    # shellcheck disable=SC2086 # the samples are words
    printf '  %-50s mapped %5s ms  drawn %5s ms   (drawn: %s)\n' "$bin" "$(median ${mapped[$bin]})" \
      "$(median ${drawn[$bin]})" "${drawn[$bin]% }"
  done
  printf '  %-50s %5s ms   (%s)\n' "screencapture alone" "$(median "${alone[@]}")" "${alone[*]}"
  unset mapped drawn
done
