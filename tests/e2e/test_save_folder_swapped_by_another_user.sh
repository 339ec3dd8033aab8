#!/usr/bin/env bash
# Another user owns a folder d of the path in a shared sticky folder (as a drop folder in /tmp),
# with a link dl of theirs beside it that leads into the test's own folder, and swaps the two over
# and over (renameat2 RENAME_EXCHANGE, as `nobody`). Meanwhile the screenshot command writes 30
# captures to shared/d/in/cap.png and the capture window's Ctrl+S saves 10 into its capture folder
# shared/d/in. Each write lands in the folder d that it walked through, or is refused as another
# user's link in a shared folder when it met d as the link: the test's own folder mine/in keeps its
# one file and its bytes, and no temporary .vt file is left anywhere. Before, the write judged the
# path's links once and then went by its letters again: captures replaced mine/in/cap.png through
# the link, and failed renames left .vt files in both folders.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

[ "$(id -u)" = 0 ] || fail "only root can act as another user here"
id nobody >/dev/null 2>&1 || fail "no user nobody to swap the folder"
note "fs.protected_symlinks here: $(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown)"
# The shared folder must be reachable by nobody: made in /tmp, removed at the end. The swapper
# is copied there for nobody to run.
shared=$(mktemp -d /tmp/vantrel-e2e-shared.XXXXXX)
chmod 1777 "$shared"
install -m 755 "$(helper swap_folder)" "$shared/swap_folder"
swapper_pid=''
stop_swapper() {
  if [ -n "$swapper_pid" ]; then
    touch "$shared/stop"
    wait "$swapper_pid" 2>/dev/null || true
    swapper_pid=''
  fi
}
trap 'stop_swapper; rm -rf "$shared"' EXIT

mkdir -p "$HOME/mine/in"
printf 'the user'\''s own file, not a capture\n' >"$HOME/mine/in/cap.png"
cp "$HOME/mine/in/cap.png" "$E2E_OUTPUT/cap.before"
mkdir -p "$shared/d/in"
ln -s "$HOME/mine" "$shared/dl"
chown -R nobody "$shared/d"
chown -h nobody "$shared/dl"

start_swapper() {
  rm -f "$shared/stop"
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$shared/swap_folder" "$shared" d dl "$shared/stop" \
    >"$E2E_OUTPUT/swapper.out" 2>&1 &
  swapper_pid=$!
}

# held: the test's own folder holds its one file as it was, and no temporary file is anywhere.
held() {
  cmp -s "$HOME/mine/in/cap.png" "$E2E_OUTPUT/cap.before" ||
    fail "the test's own cap.png was replaced through the link: $(file "$HOME/mine/in/cap.png")"
  [ "$(ls -A "$HOME/mine/in" | tr '\n' ' ')" = "cap.png " ] ||
    fail "something was written into the test's own folder: $(ls -A "$HOME/mine/in" | tr '\n' ' ')"
  local left
  left=$(find "$shared" "$HOME" -name ".vt*" 2>/dev/null || true)
  [ -z "$left" ] || fail "temporary files were left: $left"
}

note "the screenshot command, 30 times"
tool=$(dirname "$VANTREL_BIN")/screencapture
start_swapper
written=0 refused=0
for run in $(seq 30); do
  status=0
  said=$("$tool" -x "$shared/d/in/cap.png" 2>&1 >/dev/null) || status=$?
  held
  case $status in
    0) written=$((written + 1)) ;;
    3)
      grep -qxF "screencapture: reason LinkNotFollowed" <<<"$said" || fail "run $run refused for another reason: $said"
      refused=$((refused + 1))
      ;;
    *) fail "run $run ended with status $status: $said" ;;
  esac
done
stop_swapper
note "written $written, refused as another user's link $refused; $(cat "$E2E_OUTPUT/swapper.out")"
held
# The captures that were written are in nobody's folder, wherever it stands now.
folder=$(find "$shared" -mindepth 1 -maxdepth 1 -type d)
[ "$written" = 0 ] || [ -f "$folder/in/cap.png" ] || fail "no capture in the folder walked through: $(ls -lR "$shared")"

note "the capture window's Ctrl+S, 10 times"
# The capture folder is set to shared/d/in in the settings of a first launch.
start_to_palette
quit_from_palette
prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
line=$(grep '^Chemin DossImgCapt :@: ' "$prefs") || fail "no capture folder in the settings: $(cat "$prefs")"
value=${line#Chemin DossImgCapt :@: }
volume=${value%%:*}
colon="$volume$(tr '/' ':' <<<"$shared/d/in"):"
# Not shown in the file manager after each save, whose notice would stand in the way.
sed -i -e "s|^Chemin DossImgCapt :@: .*\$|Chemin DossImgCapt :@: $colon|" \
  -e 's/^Aff FichImg ap Enreg :@: .*$/Aff FichImg ap Enreg :@: False/' "$prefs"
grep -qxF 'Aff FichImg ap Enreg :@: False' "$prefs" || fail "no setting for the file manager after a save: $(cat "$prefs")"
note "capture folder: $colon"
start_to_palette
take_capture
# The tool's file leaves the capture folder once the window has read it.
wait_for 60 eval '[ -z "$(find "$shared/d/in" -name "Capt *.png")" ]' || fail "the capture's file stays in the folder"
start_swapper
saved=0 told=0
for run in $(seq 10); do
  activate "$capture"
  xdotool key ctrl+a
  xdotool type --delay 10 "swap$run"
  before=$(app_windows)
  xdotool key ctrl+s
  outcome=''
  end=$(($EPOCHSECONDS + 60))
  while [ -z "$outcome" ] && [ "$EPOCHSECONDS" -lt "$end" ]; do
    # In the home too: a capture folder found swapped for the link is given up for the home,
    # with a notice, and the saves after it go there.
    if [ -n "$(find "$HOME/mine" "$shared" "$HOME" -maxdepth 4 -name "swap$run.*" 2>/dev/null || true)" ]; then
      outcome=saved
    else
      for w in $(app_windows | grep -vxF "$before"); do
        window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { outcome=told; dialog=$w; }
      done
    fi
    app_running || fail "the program ended on save $run"
    [ -n "$outcome" ] || sleep 0.1
  done
  [ -n "$outcome" ] || fail "save $run neither wrote a file nor told why"
  if [ "$outcome" = told ]; then
    text=$(message_text "$dialog" 2>/dev/null || true)
    note "save $run told: $text"
    press_return_in "$dialog"
    told=$((told + 1))
  else
    saved=$((saved + 1))
  fi
  [ -z "$(find "$HOME/mine" -name "swap$run.*")" ] || fail "save $run was written through the link into the test's own folder"
  held
done
stop_swapper
note "saved $saved, told $told; $(cat "$E2E_OUTPUT/swapper.out")"
held
app_running || fail "the program ended"
exit 0
