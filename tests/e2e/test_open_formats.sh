#!/usr/bin/env bash
# Opening picture files through Capture > Open (Ctrl+Shift+I) and the real file dialog: a PICT
# from elsewhere opens at its size and resolution (saved again as PNG, it keeps both); a damaged
# file beeps, a message names the file, the file is left as it was and the program goes on.
# shellcheck source=lib.sh
source "$E2E_LIB"

/usr/bin/convert -size 120x80 gradient:red-blue -units PixelsPerInch -density 144 "$HOME/sample.pict" ||
  fail "ImageMagick could not make the sample PICT"
printf '\211PNG\r\n\032\n but nothing after' >"$HOME/broken.png"
broken_sum=$(md5sum <"$HOME/broken.png")

# The first of the program's shown windows that is not among those given (one id a line).
new_window() {
  local before=$1 w
  for _ in $(seq 50); do
    for w in $(app_windows); do
      echo "$before" | grep -qx "$w" || { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# The first of the program's shown dialog windows that is not among those given: the veil may
# come back meanwhile, as the palette is made active.
new_dialog() {
  local before=$1 w
  for _ in $(seq 50); do
    for w in $(app_windows); do
      echo "$before" | grep -qx "$w" && continue
      window_type "$w" | grep -q _DIALOG && { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# Opens a file through the open command: types its path into the dialog and presses Return.
open_through_dialog() {
  local path=$1 dialog='' before
  activate "$palette"
  before=$(app_windows)
  xdotool key ctrl+shift+i
  dialog=$(new_dialog "$before") || true
  [ -n "$dialog" ] || fail "no open dialog after Ctrl+Shift+I"
  choose_file "$dialog" "$path"
}

start_to_palette
sleep 0.5
shown=$(app_windows)
open_through_dialog "$HOME/sample.pict"
capture=$(new_window "$shown") || fail "no capture window after opening the PICT"
note "capture window: $capture"
sleep 0.5
screenshot "pict-opened"
for w in $(app_windows); do
  [ "$w" = "$capture" ] || echo "$shown" | grep -qx "$w" || fail "a message came up for a good PICT"
done

# Saved as PNG (the default format) under the file's name, it keeps its pixels' size and its 144 dpi.
activate "$capture"
xdotool key ctrl+s
wait_for 30 test -f "$HOME/sample.png" || fail "Ctrl+S saved no sample.png"
sleep 0.3
info=$(identify -units PixelsPerInch -format '%w %h %x' "$HOME/sample.png") || fail "sample.png is not a picture"
note "saved sample.png: $info"
# PNG keeps dots per metre: 144 dpi reads back as 143.99.
read -r width height dpi <<<"$info"
[ "$width $height $(printf '%.0f' "$dpi")" = "120 80 144" ] ||
  fail "the reopened PICT was saved as $info, not 120 x 80 at 144 dpi"

# A damaged file: a message window comes up beside the beep, and Return closes it.
shown=$(app_windows)
open_through_dialog "$HOME/broken.png"
message=$(new_dialog "$shown") || fail "no message for the damaged file"
note "message window: $message ($(window_title "$message"))"
screenshot "damaged-message"
activate "$message"
xdotool key Return
wait_for 30 gone "$message" || fail "the message did not close on Return"
[ "$(md5sum <"$HOME/broken.png")" = "$broken_sum" ] || fail "the damaged file was changed"
app_running || fail "the program ended after the damaged file"

activate "$palette"
xdotool key ctrl+q
wait_exit 60 || fail "the program still runs  60 s after Ctrl+Q"
exit 0
