#!/usr/bin/env bash
# Peak memory of the capture window with an 8K picture (open, quarter turn, save), as multiples
# of the picture's bytes, repeated and given as medians. Usage: bench/capture_memory.sh [BUILD]
# [RUNS] [WIDTHxHEIGHT]; BUILD defaults to ./build, which must hold bin/capture_memory
# (ninja -C build capture_memory).
set -euo pipefail
build=${1:-build}
runs=${2:-5}
size=${3:-7680x4320}
driver=$build/bin/capture_memory
[ -x "$driver" ] || { echo "no $driver: build it with ninja -C $build capture_memory" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$driver" --make "$work/big.png" "$size"
for _ in $(seq "$runs"); do
  QT_QPA_PLATFORM=offscreen "$driver" "$work/big.png" 2>/dev/null
done | tee "$work/runs.txt"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/.* $1 \\([0-9.]*\\).*/\\1/p" "$work/runs.txt" | median; }
echo "median of $runs runs, peak above start-up in picture bytes: open $(field open), turn $(field turn)," \
  "save $(field save)"
