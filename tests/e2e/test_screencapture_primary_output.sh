#!/usr/bin/env bash
# e2e-screen: 2560x1024x24
# Monitors made with "xrandr --setmonitor" where the one that holds the screen's primary output
# is neither flagged primary nor listed first: Qt takes that monitor as its main screen and
# numbers it first, so the screenshot command must too. A whole-desktop capture is stamped with
# its ratio, and factors given by position in QT_SCREEN_SCALE_FACTORS land on the monitors
# where Qt puts them.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=desktop_pattern_lib.sh
source "$here/desktop_pattern_lib.sh"
# shellcheck source=picker_lib.sh
source "$here/picker_lib.sh"
trap stop_tool EXIT

xrandr --output screen --primary >/dev/null || fail "xrandr cannot make the output primary"
# RIGHT is listed first and holds no output; LEFT holds the primary output.
xrandr --setmonitor RIGHT 1280/338x1024/270+1280+0 none >/dev/null || fail "xrandr refused RIGHT"
xrandr --setmonitor LEFT 1280/338x1024/270+0+0 screen >/dev/null || fail "xrandr refused LEFT"
xrandr --listmonitors | tee "$E2E_OUTPUT/monitors.txt"
grep -q '^ 0: RIGHT ' "$E2E_OUTPUT/monitors.txt" || fail "the server does not list RIGHT first"
grep -q '^ 1: LEFT .* screen$' "$E2E_OUTPUT/monitors.txt" || fail "the server does not list LEFT second, on the output"
xrandr --listmonitors | grep -q '\*' && fail "a monitor is flagged primary"
pattern_desktop

dpi() { /usr/bin/identify -units PixelsPerInch -format '%[fx:round(resolution.x)]' "$1"; }

# whole NAME DPI FACTORS: the whole desktop under QT_SCREEN_SCALE_FACTORS=FACTORS.
whole() {
  local name=$1 want=$2 factors=$3 status=0
  QT_SCREEN_SCALE_FACTORS=$factors "$tool" -x "$out/$name.png" >"$E2E_OUTPUT/$name.out" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$name: screencapture ended with $status: $(cat "$E2E_OUTPUT/$name.out")"
  [ "$(dpi "$out/$name.png")" = "$want" ] || fail "$name ($factors): the desktop says $(dpi "$out/$name.png") dpi, not $want"
  note "$name ($factors): $want dpi"
}

# Each row: a name, the factors, and the dpi of the whole desktop, then of a selection on LEFT and
# of one on RIGHT, or "-" where no selection is dragged (the picker takes long on a busy machine;
# factors by name tie each ratio to its monitor whatever the order).
while read -r name factors desktop left right; do
  whole "$name-desktop" "$desktop" "$factors"
  [ "$left" = - ] || select_area "$name-left" "$left" 201 301 601 501 QT_SCREEN_SCALE_FACTORS="$factors"
  [ "$right" = - ] || select_area "$name-right" "$right" 1501 301 1901 501 QT_SCREEN_SCALE_FACTORS="$factors"
done <<'EOT'
named-left-1 LEFT=1;RIGHT=2 72 - -
named-left-2 LEFT=2;RIGHT=1 144 - -
positional-2-1 2;1 144 144 -
positional-1-2 1;2 72 72 144
EOT
exit 0
