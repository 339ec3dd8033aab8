#!/usr/bin/env bash
# PNG size and writing time of two 3840x2160 screens, a photo-like one and one of text and flat
# panels, against ImageMagick's default PNG of the same picture. Both programs turn the same
# raw picture (PPM) into a PNG in each round, taking turns as to who goes first, on all cores and
# held to two (taskset -c 0,1). Every file is read back by libpng (through ImageMagick) and by
# Qt and compared pixel for pixel with the source. Prints medians, ratios and the load average.
#   bash bench/png_size.sh [RUNS]      (after ninja -C build png_encode; RUNS defaults to 7)
source "$(dirname "$0")/lib.sh"
runs=${1:-7}
need_packages imagemagick
encode=$build/bin/png_encode
[ -x "$encode" ] || { echo "build png_encode first (ninja -C build png_encode)" >&2; exit 1; }
photo_like_picture 3840 2160 "$work/photo.ppm"
text_panels_picture 3840 2160 "$work/text.ppm"

# Milliseconds of a whole run, and our encoder's own time from its output.
run_ours() { local start end; start=$(date +%s%N); "${prefix[@]}" "$encode" "$1" "$2" >"$work/ours.out"; end=$(date +%s%N); echo $(((end - start) / 1000000)); }

for picture in photo text; do
  src=$work/$picture.ppm
  for cores in all 0,1; do
    prefix=()
    [ "$cores" = all ] || prefix=(taskset -c "$cores")
    ours=() encodes=() magick=() loads=()
    for ((r = 0; r < runs; r++)); do
      loads+=("$(load_now)")
      if ((r % 2 == 0)); then
        ours+=("$(run_ours "$src" "$work/ours.png")")
        magick+=("$(time_ms "${prefix[@]}" /usr/bin/convert "$src" "$work/magick.png")")
      else
        magick+=("$(time_ms "${prefix[@]}" /usr/bin/convert "$src" "$work/magick.png")")
        ours+=("$(run_ours "$src" "$work/ours.png")")
      fi
      encodes+=("$(awk '/encode_ms/ { print $2 }' "$work/ours.out")")
    done
    loads+=("$(load_now)")
    ours_bytes=$(stat -c %s "$work/ours.png")
    magick_bytes=$(stat -c %s "$work/magick.png")
    /usr/bin/convert "$work/ours.png" ppm:- | cmp -s - "$src" && libpng=same || libpng=DIFFERENT
    qt=$("$encode" --same "$src" "$work/ours.png" || true)
    load=$(printf '%s\n' "${loads[@]}" | awk '{ s += $1 } END { printf "%.1f", s / NR }')
    printf '%-6s cores %-4s ours %5s ms whole (encoding %4s ms), %9s bytes | ImageMagick %5s ms, %9s bytes | size %s, time %s | read back: libpng %s, Qt %s | load %s\n' \
      "$picture" "$cores" "$(median "${ours[@]}")" "$(median "${encodes[@]}")" "$ours_bytes" \
      "$(median "${magick[@]}")" "$magick_bytes" "$(awk -v a="$ours_bytes" -v b="$magick_bytes" 'BEGIN { printf "%.3f", a / b }')" \
      "$(ratio "$(median "${ours[@]}")" "$(median "${magick[@]}")")" "$libpng" "$qt" "$load"
  done
done
echo "medians of $runs runs; goals: size <= 1.05x ImageMagick's, encoding <= 300 ms on all cores and <= 600 ms on two"
