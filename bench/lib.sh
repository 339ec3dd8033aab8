# Helpers for the whole-process benchmarks: a private X server showing a busy screen, timing
# and medians. Sourced by the bench/*.sh scripts.
# shellcheck shell=bash
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${VANTREL_BUILD_DIR:-$bench_dir/../build}
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-bench.XXXXXX")
pids=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Installs the peers on first use: the benchmarks need them, the build and the tests do not.
need_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=''
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# A busy screen picture of W x H: text, a noisy photo-like patch, a gradient and flat panels.
busy_picture() {
  local w=$1 h=$2 out=$3 y args=()
  for ((y = 14; y < h / 2; y += 14)); do
    args+=(-annotate "+6+$y" "Line $y: the quick brown fox jumps over the lazy dog; 0123456789 lorem ipsum dolor sit amet, consectetur")
  done
  /usr/bin/convert -size $((w / 2))x$((h / 2)) xc:white -fill black -font DejaVu-Sans -pointsize 11 "${args[@]}" "$work/text.png"
  /usr/bin/convert -seed 7 -size $((w / 2))x$((h / 2)) plasma:fractal -blur 0x1 "$work/plasma.png"
  /usr/bin/convert -size $((w / 2))x$((h / 2)) gradient:'#204080-#f0c060' "$work/gradient.png"
  /usr/bin/convert -size "${w}x${h}" xc:'#d8dce0' \
    "$work/text.png" -geometry +0+0 -composite \
    "$work/plasma.png" -geometry +$((w / 2))+0 -composite \
    "$work/gradient.png" -geometry +0+$((h / 2)) -composite \
    -fill '#3060a0' -draw "rectangle $((w / 2 + 20)),$((h / 2 + 20)) $((w - 20)),$((h / 2 + 60))" \
    -type TrueColor "$out"
}

# A photo-like screen of W x H: a smooth picture with fine noise, as a photo has, under a window
# of text and a flat task bar.
photo_like_picture() {
  local w=$1 h=$2 out=$3 y args=()
  for ((y = 16; y < 1000; y += 16)); do
    args+=(-annotate "+10+$y" "$y: Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore")
  done
  /usr/bin/convert -size 1200x1000 xc:white -fill black -font DejaVu-Sans -pointsize 12 "${args[@]}" "$work/panel.png"
  /usr/bin/convert -seed 11 -size "${w}x${h}" plasma:fractal -blur 0x6 -attenuate 0.15 +noise Gaussian \
    "$work/panel.png" -geometry +120+200 -composite \
    -fill '#202428' -draw "rectangle 0,$((h - 40)) $((w - 1)),$((h - 1))" -depth 8 "$out"
}

# A screen of W x H (at least 3840x2160) of text and flat panels: a document, a dark code
# editor, a dialog with buttons and a task bar on a plain desktop.
text_panels_picture() {
  local w=$1 h=$2 out=$3 y doc=() code=()
  for ((y = 18; y < 1300; y += 18)); do
    doc+=(-annotate "+12+$y" "Paragraph $y. The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. 0123456789 (){}[] <>")
  done
  for ((y = 20; y < 1500; y += 20)); do
    code+=(-annotate "+40+$y" "    for (int i = $y; i < count; ++i) { total += values[i] * weight_$((y % 7)); }  // step $((y / 20))")
  done
  /usr/bin/convert -size 1700x1340 xc:white -fill '#1a1a1a' -font DejaVu-Sans -pointsize 13 "${doc[@]}" "$work/doc.png"
  /usr/bin/convert -size 1800x1520 xc:'#1e1f22' -fill '#c8ccd0' -font DejaVu-Sans-Mono -pointsize 14 "${code[@]}" \
    -fill '#2b2d30' -draw "rectangle 0,0 30,1519" "$work/code.png"
  /usr/bin/convert -size "${w}x${h}" xc:'#2d5f8a' \
    -fill '#e8e8e8' -draw "rectangle 100,100 1820,1500" -fill '#d0d4d8' -draw "rectangle 100,100 1820,140" \
    "$work/doc.png" -geometry +110+150 -composite \
    -fill '#3c3f41' -draw "rectangle 1950,300 3770,1880" "$work/code.png" -geometry +1960+350 -composite \
    -fill '#f4f4f4' -draw "rectangle 300,1560 1500,2080" -fill '#4a90d9' -draw "rectangle 340,1700 700,1760" \
    -fill '#e0e0e0' -draw "rectangle 760,1700 1120,1760" \
    -fill '#202428' -draw "rectangle 0,$((h - 40)) $((w - 1)),$((h - 1))" -depth 8 "$out"
}

# The one-minute load average now.
load_now() { cut -d' ' -f1 /proc/loadavg; }

# Starts a private X server of WxHxD showing the busy picture as its background.
start_x() {
  local screen=$1 fifo="$work/displayfd" display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  read -r -t 20 display <"$fifo"
  export DISPLAY=":$display"
  export QT_QPA_PLATFORM=xcb
  local size=${screen%x*}
  busy_picture "${size%x*}" "${size#*x}" "$work/busy.png"
  # display sets the root background and ends, with status 1 even when it worked.
  /usr/bin/display -window root "$work/busy.png" || true
}

# Starts openbox on the private X server (with the end-to-end tests' settings) and waits until it
# has claimed the screen.
start_openbox() {
  mkdir -p "$work/wm"
  HOME="$work/wm" openbox --config-file "$bench_dir/../scripts/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

# The program's windows: managed clients, their process, whether shown.
client_ids() { xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d , | tr ' ' '\n' | sed '/^$/d'; }
owned_by() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
shown_windows() { local w; for w in $(client_ids); do [ "$(owned_by "$w")" = "$1" ] && viewable "$w" && echo "$w"; done; return 0; }

# Polls a command for up to SECONDS; fails when it never succeeds.
until_true() {
  local end=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# Starts the program in a fresh home of its own (whose xdg-open does nothing), waits for its
# palette and closes the first-run window. Sets app (its pid), home and palette (a window id).
start_to_palette() {
  local first
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -p "$home/config" "$home/runtime" "$home/bin"
  chmod 700 "$home/runtime"
  printf '#!/bin/sh\nexit 0\n' >"$home/bin/xdg-open"
  chmod +x "$home/bin/xdg-open"
  PATH=$home/bin:$PATH HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime "$1" </dev/null >"$home/out.txt" 2>&1 &
  app=$!
  pids+=("$app")
  two_shown() { [ "$(shown_windows "$app" | wc -l)" -ge 2 ]; }
  until_true 30 two_shown || { echo "no first-run window" >&2; return 1; }
  palette=$(for w in $(shown_windows "$app"); do [ "$(xdotool getwindowname "$w")" != Vantrel ] || echo "$w"; done)
  first=$(shown_windows "$app" | grep -vx "$palette" | head -n 1)
  for _ in $(seq 20); do
    timeout 3 xdotool windowactivate --sync "$first" >/dev/null 2>&1 || true
    xdotool key Return
    sleep 0.5
    viewable "$first" || return 0
  done
  echo "the first-run window stays" >&2
  return 1
}

# Clicks the capture window's quarter-turn button: 660 points from its left, 62 from its bottom.
click_turn_button() {
  local info x y height
  timeout 3 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  xdotool mousemove $((x + 660)) $((y + height - 62)) click 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Milliseconds one run of a command takes.
time_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
