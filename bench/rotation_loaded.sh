#!/usr/bin/env bash
# Turns and flips against Qt and memcpy under three machine states, each repeated, medians shown:
#   all   - the benchmark free to run on every core
#   two   - the benchmark held to cores 0 and 1 (taskset -c 0,1)
#   busy  - the benchmark on every core while one busy loop per core competes with it
# Usage: bench/rotation_loaded.sh [repetitions] [benchmark filter regex]
# VANTREL_BUILD_DIR picks the build (default ./build); BENCH overrides the binary itself;
# BUSY_LOOPS the number of competing loops (default: one per core); CONDITIONS a subset of
# "all two busy".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${BENCH:-${VANTREL_BUILD_DIR:-$root/build}/bin/bench_rotation}
reps=${1:-5}
filter=${2:-.}
conditions=${CONDITIONS:-all two busy}
busy_loops=${BUSY_LOOPS:-$(nproc)}
[ -x "$bench" ] || { echo "no benchmark at $bench (ninja -C build bench_rotation)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed to read the results" >&2; exit 1; }

busy_pids=()
stop_busy() {
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy_pids=()
}
trap stop_busy EXIT

out=$(mktemp -d)
run() { # condition, command prefix...
  local condition=$1; shift
  "$@" "$bench" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_min_time="${MIN_TIME:-0.2}" --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/$condition.json"
}

for condition in $conditions; do
  echo "running: $condition ($reps repetitions)" >&2
  case $condition in
    all) run all ;;
    two) run two taskset -c 0,1 ;;
    busy)
      for ((i = 0; i < busy_loops; i++)); do yes >/dev/null & busy_pids+=($!); done
      run busy
      stop_busy ;;
    *) echo "unknown condition $condition" >&2; exit 1 ;;
  esac
done

python3 - "$out" $conditions <<'PY'
import json, sys, os
folder, conditions = sys.argv[1], sys.argv[2:]
print(f"{'case':44} {'cond':5} {'ours ms':>9} {'qt ms':>9} {'vs_qt':>7} {'vs_memcpy':>10} {'vs_fresh':>9} {'vs_qt_copy':>11}")
rows = {}
for condition in conditions:
    with open(os.path.join(folder, condition + '.json')) as f:
        data = json.load(f)
    for b in data['benchmarks']:
        if b.get('aggregate_name') != 'median':
            continue
        name = b['run_name'].replace('/manual_time', '')
        rows.setdefault(name, []).append((condition, b))
for name, entries in rows.items():
    for condition, b in entries:
        copy = f"{b['vs_qt_copy']:11.2f}" if 'vs_qt_copy' in b else f"{'-':>11}"
        print(f"{name:44} {condition:5} {b['real_time']:9.2f} {b['qt_ms']:9.2f} {b['vs_qt']:7.2f} "
              f"{b['vs_memcpy']:10.2f} {b['vs_fresh_copy']:9.2f} {copy}")
PY
rm -rf "$out"
