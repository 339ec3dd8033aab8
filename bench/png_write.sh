#!/usr/bin/env bash
# PNG writing of a busy 3840x2160 screen picture: the shared encoder (bench_png_write) against
# Qt's writer and against ImageMagick's default PNG of the same picture, on all cores and held
# to two (taskset -c 0,1). Prints medians and ratios.
#   bash bench/png_write.sh [RUNS]
source "$(dirname "$0")/lib.sh"
runs=${1:-5}
need_packages imagemagick
bench=$build/bin/bench_png_write
[ -x "$bench" ] || { echo "build bench_png_write first (ninja -C build bench_png_write)" >&2; exit 1; }
busy_picture 3840 2160 "$work/busy.png"
/usr/bin/convert "$work/busy.png" -depth 8 "$work/busy.ppm"

for cores in all 0,1; do
  prefix=()
  [ "$cores" = all ] || prefix=(taskset -c "$cores")
  echo "== cores: $cores"
  # ImageMagick writes the whole file from a raw picture; reading the raw picture alone is
  # timed too and taken off.
  write=() read=()
  for ((r = 0; r < runs; r++)); do
    write+=("$(time_ms "${prefix[@]}" /usr/bin/convert "$work/busy.ppm" "$work/magick.png")")
    read+=("$(time_ms "${prefix[@]}" /usr/bin/convert "$work/busy.ppm" "$work/magick.ppm")")
  done
  magick_bytes=$(stat -c %s "$work/magick.png")
  echo "  ImageMagick convert: $(median "${write[@]}") ms whole (raw to raw: $(median "${read[@]}") ms), $magick_bytes bytes"
  VANTREL_BENCH_PICTURE="$work/busy.png" VANTREL_BENCH_REFERENCE_BYTES=$magick_bytes \
    "${prefix[@]}" "$bench" --benchmark_counters_tabular=true 2>/dev/null | grep -E 'Benchmark|median'
done
echo "  (goals: median time <= 600 ms; vs_reference <= 1.1)"
