#!/usr/bin/env bash
# The capture folder is the Desktop, and the Desktop cannot be written: Ctrl+Z tells the user that
# the home folder takes the captures instead, naming it, and the capture goes there, as when
# there is no Desktop. Before, Ctrl+Z showed an internal error ("VrifDossImg, unable to set the
# default folder…") and took no capture.
#
# Root writes in any folder whatever its permissions, so for root the Desktop is made read-only
# by a read-only mount in a mount namespace of the program's own; for anyone else by chmod.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

as_root=false
[ "$(id -u)" = 0 ] && as_root=true
if $as_root; then
  unshare -m --propagation private true 2>/dev/null || fail "root without mount namespaces: cannot make a folder read-only"
  VANTREL_BIN_REAL=$VANTREL_BIN
  VANTREL_BIN="$E2E_SANDBOX/vantrel-own-mounts"
  printf '#!/bin/sh\nexec unshare -m --propagation private -- "%s" "$@"\n' "$VANTREL_BIN_REAL" >"$VANTREL_BIN"
  chmod +x "$VANTREL_BIN"
fi

mkdir "$HOME/Desktop"
start_to_palette
# The Desktop is the capture folder of a first start that has one; the start chooses it after its
# first-run window has closed, and a Desktop that cannot be written by then it passes over
# without a word (it was never the user's choice). It is made read-only once that choice is made.
wait_start_over
if $as_root; then
  # By a kept id: it must still name the program, or the mount would land in another's namespace.
  ours "$app_pid" || fail "the program no longer runs to have the Desktop made read-only"
  nsenter -t "$app_pid" -m mount --bind -o ro "$HOME/Desktop" "$HOME/Desktop" || fail "cannot mount the Desktop read-only"
else
  chmod a-w "$HOME/Desktop"
fi

capture_to_dialog || fail "Ctrl+Z told nothing about the Desktop that cannot be written"
screenshot "notice"
told=$(message_text "$dialog")
note "told: $told"
echo "$told" | grep -qF "le dossier personnel “$HOME” a été sélectionné" ||
  fail "the notice does not name the home folder: $told"
press_return_in "$dialog"
wait_capture_window || fail "no capture after the notice"
note "capture window: $(window_title "$capture")"
[ -z "$(ls -A "$HOME/Desktop")" ] || fail "something was written into the read-only Desktop: $(ls -A "$HOME/Desktop")"
$as_root || chmod u+w "$HOME/Desktop"
app_running || fail "the program died"
exit 0
