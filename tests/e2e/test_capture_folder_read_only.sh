#!/usr/bin/env bash
# The capture folder turns read-only while the program runs. Ctrl+Z first tells the user that the
# folder cannot be written and which folder takes the capture instead (the home folder, there
# being no Desktop), and the capture goes there; nothing is written into the read-only folder.
# With the capture window shown and no folder left that can be written, Ctrl+Z says so and the
# window keeps its capture.
#
# Root writes in any folder whatever its permissions, so for root the folders are made read-only
# by read-only mounts in a mount namespace of the program's own; for anyone else by chmod.
# shellcheck source=lib.sh
source "$E2E_LIB"

as_root=false
[ "$(id -u)" = 0 ] && as_root=true
if $as_root; then
  unshare -m --propagation private true 2>/dev/null || fail "root without mount namespaces: cannot make a folder read-only"
fi
read_only() {
  if $as_root; then
    # By a kept id: it must still name the program, or the mount would land in another's namespace.
    ours "$app_pid" || fail "the program no longer runs to have $1 made read-only"
    nsenter -t "$app_pid" -m mount --bind -o ro "$1" "$1" || fail "cannot mount $1 read-only for the program"
  else
    chmod a-w "$1"
  fi
}
writable_again() {
  if $as_root; then ! ours "$app_pid" || nsenter -t "$app_pid" -m umount "$1" || true; else chmod u+w "$1"; fi
}

# A first launch writes the settings; the capture folder is then set to ~/Captures in them.
start_to_palette
quit_from_palette
prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
grep -q '^Chemin DossImgCapt :@: .*:$' "$prefs" || fail "no capture folder in the settings: $(cat "$prefs")"
sed -i 's/^\(Chemin DossImgCapt :@: .*:\)$/\1Captures:/' "$prefs"
mkdir "$HOME/Captures"
[ ! -e "$HOME/Desktop" ] || fail "the test's home has a Desktop"

if $as_root; then VANTREL_BIN_REAL=$VANTREL_BIN; VANTREL_BIN="$E2E_SANDBOX/vantrel-own-mounts"
  printf '#!/bin/sh\nexec unshare -m --propagation private -- "%s" "$@"\n' "$VANTREL_BIN_REAL" >"$VANTREL_BIN"
  chmod +x "$VANTREL_BIN"
fi
start_to_palette # the donation reminder of a later launch is closed there
# The start looks at the capture folder once that reminder has gone: the folder turns read-only
# only after that look, so that Ctrl+Z is the first to meet it.
wait_start_over

note "the capture folder read-only, no capture window"
read_only "$HOME/Captures"
capture_to_dialog || fail "no notice that the capture folder cannot be written"
screenshot "notice"
press_return_in "$dialog"
wait_capture_window || fail "no capture window after the notice: the capture did not go into the home folder"
[ -z "$(ls -A "$HOME/Captures")" ] || fail "something was written into the read-only folder: $(ls -A "$HOME/Captures")"

note "no folder that can be written, the capture window shown"
screenshot "before-second"
read_only "$HOME"
capture_to_dialog || fail "nothing told that no folder can take the capture"
screenshot "no-folder"
press_return_in "$dialog"
sleep 1
viewable "$capture" || fail "the capture window went away"
! app_windows | grep -vx "$palette" | grep -qvx "$capture" || fail "another window came up"
writable_again "$HOME"
writable_again "$HOME/Captures"

app_running || fail "the program died"
exit 0
