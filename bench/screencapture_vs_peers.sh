#!/usr/bin/env bash
# Whole-screen capture to PNG: build/bin/screencapture with and without the shutter sound,
# side by side with scrot and maim on the same busy 1280x1024 screen, on all cores, held to
# two (taskset -c 0,1), and on all cores while one busy loop per core competes with them (a
# loaded machine). Prints the median of each and the ratios. The sound is measured twice:
# with a sound server playing into a null sink (a machine with audio), and with none.
#   bash bench/screencapture_vs_peers.sh [RUNS]
# CONDITIONS picks a subset of "all 0,1 busy"; BUSY_LOOPS the number of competing loops.
# SCREENCAPTURE_BEFORE=/path/to/an/older/screencapture adds that build as one more column.
source "$(dirname "$0")/lib.sh"
runs=${1:-15}
need_packages scrot maim imagemagick xvfb pulseaudio
tool=$build/bin/screencapture
[ -x "$tool" ] || { echo "build screencapture first" >&2; exit 1; }
start_x 1280x1024x24

# A sound server with a null sink: the sound stack finds an output and plays into it.
audio=$work/audio silent=$work/silent
mkdir -p "$audio" "$silent"
chmod 700 "$audio" "$silent"
XDG_RUNTIME_DIR=$audio HOME=$audio pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load=module-null-sink --load=module-native-protocol-unix >"$work/pulseaudio.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$audio/pulse/native" ] && break; sleep 0.1; done
with_audio="env XDG_RUNTIME_DIR=$audio"
no_audio="env XDG_RUNTIME_DIR=$silent"

names=(ours-x ours ours-noaudio scrot maim)
commands=("$no_audio $tool -x $work/a.png" "$with_audio $tool $work/b.png" "$no_audio $tool $work/b.png"
          "scrot -o $work/c.png" "maim $work/d.png")
if [ -n "${SCREENCAPTURE_BEFORE:-}" ]; then
  names+=(before-x before before-noaudio)
  commands+=("$no_audio $SCREENCAPTURE_BEFORE -x $work/e.png" "$with_audio $SCREENCAPTURE_BEFORE $work/f.png"
             "$no_audio $SCREENCAPTURE_BEFORE $work/f.png")
fi

# The shutter helpers outlive the command that starts them; the next command is timed only once
# they have ended (or after 3 s), so that no run pays for the click of the one before.
settle() {
  local _
  for _ in $(seq 30); do pgrep -f '^screencapture-shutter' >/dev/null || return 0; sleep 0.1; done
}

busy_pids=()
stop_busy() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  busy_pids=()
}
trap 'stop_busy; cleanup' EXIT

for cores in ${CONDITIONS:-all 0,1 busy}; do
  prefix=()
  case $cores in
    all) ;;
    busy) for ((i = 0; i < ${BUSY_LOOPS:-$(nproc)}; i++)); do yes >/dev/null & busy_pids+=($!); done ;;
    *) prefix=(taskset -c "$cores") ;;
  esac
  declare -A samples=()
  for ((r = 0; r < runs; r++)); do
    # Each round starts one command further on, so that no command always follows the same one.
    for ((j = 0; j < ${#names[@]}; j++)); do
      i=$(((j + r) % ${#names[@]}))
      # shellcheck disable=SC2206
      cmd=(${commands[$i]})
      samples[$i]+=" $(time_ms "${prefix[@]}" "${cmd[@]}")"
      settle
    done
  done
  declare -A med=()
  echo "== cores: $cores, $runs runs, median ms"
  for i in "${!names[@]}"; do
    # shellcheck disable=SC2086
    med[${names[$i]}]=$(median ${samples[$i]})
    printf '  %-15s %5s ms\n' "${names[$i]}" "${med[${names[$i]}]}"
  done
  echo "  ours -x / maim  = $(ratio "${med[ours-x]}" "${med[maim]}")   (goal <= 1.0)"
  echo "  ours -x / scrot = $(ratio "${med[ours-x]}" "${med[scrot]}")   (goal <= 1.3)"
  echo "  sound costs     = $((med[ours] - med[ours-x])) ms with audio, $((med[ours-noaudio] - med[ours-x])) ms without   (goal <= 30)"
  if [ -n "${SCREENCAPTURE_BEFORE:-}" ]; then
    echo "  before -x / maim = $(ratio "${med[before-x]}" "${med[maim]}"), before -x / scrot = $(ratio "${med[before-x]}" "${med[scrot]}")"
    echo "  before sound costs $((med[before] - med[before-x])) ms with audio, $((med[before-noaudio] - med[before-x])) ms without"
  fi
  unset samples med
  stop_busy
done

# The sound stack stays out of a silent capture.
loaded=$(LD_DEBUG=libs "$tool" -x "$work/g.png" 2>&1 | grep -Eo 'lib(Qt6Multimedia|pulse|asound)[^ ]*\.so[^ ]*' | sort -u | tr '\n' ' ')
echo "== sound libraries loaded by screencapture -x: ${loaded:-none}"
