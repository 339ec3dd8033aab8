# The palette's colour swatch at a ratio of pixels to points, for the thin tests that source this
# after lib.sh. At a fractional ratio the swatch's edges fall between pixels: the pixels it is
# painted on are its own, its outline lies on the outermost of them, and a click on any of them
# opens the colour picker, as a click on the colour button does.
# shellcheck shell=bash
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

# Ratio | the outline's width in whole pixels (a point, rounded) | where the swatch painted in
# points took no click on its own pixels.
swatch_ratios=(
  '1.25|1|its last column'
  '1.333|1|its first column and its first row (each press read a pixel up and left)'
  '1.5|2|its last row (it ticked "Ouvrir Loupe")'
  '2.5|3|its last column and its last row'
)

# Shows the program at the ratio given: QT_SCALE_FACTOR for every screen, as a user sets it.
use_swatch_ratio() {
  local entry ratio
  for entry in "${swatch_ratios[@]}"; do
    IFS='|' read -r ratio outline_width lost_edges <<<"$entry"
    [ "$ratio" = "$1" ] || continue
    export QT_SCALE_FACTOR=$ratio
    swatch_ratio=$ratio
    return 0
  done
  fail "no swatch ratio $1"
}

# Finds the swatch on the screen, in the default shape colour (&h7F007F) with its outline
# (&hE0E0E0), around where the palette lays it out. Sets SWATCH to "left top right bottom" of the
# pixels painted, outline included, and outline_fault to what is wrong with the outline, if
# anything: the colour must fill a rectangle and the outline ring it, as wide on every side.
find_swatch() {
  local X Y WIDTH HEIGHT shot="$E2E_OUTPUT/swatch-$swatch_ratio.txt" left top
  client_area "$palette"
  # The swatch spans 102 to 121 by 53 to 65 of the palette's content, its lowest 112 points.
  left=$(awk -v r="$swatch_ratio" 'BEGIN { print int(90 * r) }')
  top=$(awk -v r="$swatch_ratio" -v h="$HEIGHT" 'BEGIN { print int(h - 112 * r + 45 * r) }')
  /usr/bin/import -window root -crop "$(awk -v r="$swatch_ratio" 'BEGIN { print int(45 * r) "x" int(30 * r) }')+$((X + left))+$((Y + top))" \
    +repage -depth 8 txt:- >"$shot"
  local found widths
  read -r found widths <<<"$(awk -F'[ ,:()]+' -v ox=$((X + left)) -v oy=$((Y + top)) '
    NR > 1 { c = $3 "," $4 "," $5; at[$1 "," $2] = c
             if (c == "127,0,127") { if (!n || $1 < l0) l0 = $1; if ($1 > r0) r0 = $1
                                     if (!n || $2 < t0) t0 = $2; if ($2 > b0) b0 = $2; n++ } }
    function run(x, y, dx, dy,   k) { for (k = 0; at[(x + dx * (k + 1)) "," (y + dy * (k + 1))] == "224,224,224"; k++); return k }
    END {
      if (!n) { print "none"; exit }
      mx = int((l0 + r0) / 2); my = int((t0 + b0) / 2)
      wl = run(l0, my, -1, 0); wr = run(r0, my, 1, 0); wt = run(mx, t0, 0, -1); wb = run(mx, b0, 0, 1)
      printf "%d,%d,%d,%d %d,%d,%d,%d,%s\n", ox + l0 - wl, oy + t0 - wt, ox + r0 + wr, oy + b0 + wb, wl, wt, wr, wb,
        (n == (r0 - l0 + 1) * (b0 - t0 + 1)) ? "whole" : "holes"
    }' "$shot")"
  [ "$found" != none ] || fail "no swatch in the shape colour on the palette"
  SWATCH=${found//,/ }
  note "swatch at $swatch_ratio: $SWATCH, outline (left, top, right, bottom, colour) $widths"
  local w=$outline_width
  outline_fault=''
  case $widths in
    *holes) outline_fault="the outline lies inside the pixels painted, the colour beyond it" ;;
    "$w,$w,$w,$w,whole") ;;
    *) outline_fault="the outline is ${widths%,*} pixels wide on the left, top, right and bottom, not $w on each" ;;
  esac
}

# Clicks the swatch's pixel at screen X Y and fails unless the colour picker opens; closes it.
click_swatch_pixel() {
  local before
  ready_palette
  before=$(app_windows)
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
  wait_new_dialog "$before" "the program died after a click on the swatch at $1,$2" 20 ||
    fail "a click on the swatch's pixel $1,$2 ($3) opened no colour picker at $swatch_ratio (before: $lost_edges)"
  note "swatch pixel $1,$2 ($3): $(window_title "$dialog")"
  activate "$dialog"
  xdotool key Escape
  wait_for 10 gone "$dialog" || fail "the colour picker did not close on Escape"
}

# The whole check at the ratio given: the swatch's pixels along each of its four edges.
swatch_edges_open_the_picker() {
  use_swatch_ratio "$1"
  start_to_palette
  find_veil || fail "no veil on the screen"
  wait_drawn "$palette" || note "the palette did not settle"
  find_swatch
  local left top right bottom
  read -r left top right bottom <<<"$SWATCH"
  click_swatch_pixel "$right" $(((top + bottom) / 2)) "its last column"
  click_swatch_pixel $(((left + right) / 2)) "$bottom" "its last row"
  click_swatch_pixel "$right" "$bottom" "its last pixel"
  click_swatch_pixel "$left" $(((top + bottom) / 2)) "its first column"
  click_swatch_pixel $(((left + right) / 2)) "$top" "its first row"
  click_swatch_pixel "$left" "$top" "its first pixel"
  [ -z "$outline_fault" ] || fail "at $swatch_ratio the swatch's $outline_fault"
  stop_app
}
