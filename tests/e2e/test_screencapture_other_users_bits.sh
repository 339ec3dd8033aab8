#!/usr/bin/env bash
# Root's screenshot command writes cap.png in a shared sticky folder (as /tmp) where the user
# nobody has left a file cap.png of theirs, mode 0777. Root's capture takes the usual permissions
# less root's mask, not nobody's bits: it is not world-writable, and nobody cannot write into it.
# A file of root's own there keeps its bits. Before, root's capture took mode 0777 and nobody
# wrote into it.
# shellcheck source=lib.sh
source "$E2E_LIB"

[ "$(id -u)" = 0 ] || fail "only root replaces another user's file"
id nobody >/dev/null 2>&1 || fail "no user nobody"
tool=$(dirname "$VANTREL_BIN")/screencapture
# Where nobody can reach it: the test's own folders are closed to other users.
shared=$(mktemp -d /tmp/vantrel-shared.XXXXXX)
trap 'rm -rf "$shared"' EXIT
chmod 1777 "$shared"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
as_nobody sh -c 'echo "nobody'"'"'s" >"$0" && chmod 0777 "$0"' "$shared/cap.png" || fail "nobody cannot write there"
note "before: $(stat -c '%A %U' "$shared/cap.png")"
umask 022
status=0
"$tool" -x "$shared/cap.png" 2>"$E2E_OUTPUT/said" || status=$?
note "status $status, after: $(stat -c '%A %U' "$shared/cap.png"), said: $(tr '\n' '|' <"$E2E_OUTPUT/said")"
[ "$status" = 0 ] || fail "status $status: $(cat "$E2E_OUTPUT/said")"
[ "$(/usr/bin/identify -format '%m' "$shared/cap.png")" = PNG ] || fail "cap.png is no capture"
[ "$(stat -c '%U %a' "$shared/cap.png")" = "root 644" ] || fail "root's capture is $(stat -c '%A %U' "$shared/cap.png")"
if as_nobody sh -c 'printf "nobody was here" >>"$0"' "$shared/cap.png" 2>/dev/null; then
  fail "nobody wrote into root's capture"
fi

chmod 0600 "$shared/cap.png"
"$tool" -x "$shared/cap.png" || fail "root's own file was not replaced"
[ "$(stat -c '%U %a' "$shared/cap.png")" = "root 600" ] || fail "root's own file became $(stat -c '%A %U' "$shared/cap.png")"
[ "$(ls -A "$shared")" = cap.png ] || fail "left in the folder: $(ls -A "$shared" | tr '\n' ' ')"
exit 0
