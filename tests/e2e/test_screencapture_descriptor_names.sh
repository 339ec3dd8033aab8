#!/usr/bin/env bash
# The screenshot command given the name of one of its descriptors: /dev/stdout redirected to a
# file, /dev/fd/3 and /proc/self/fd/9 opened on files (the last for appending). The kernel opens
# those names through to the file the descriptor holds, and the capture is written into it,
# status 0. Standard output on a pipe is refused as any pipe is ("not a regular file"), and the
# pipe is given nothing. Before, such a name was taken as an entry of the folder /proc/PID/fd,
# where no temporary file can be made: status 3, "cannot write /dev/stdout: No such file or
# directory".
# shellcheck source=lib.sh
source "$E2E_LIB"

tool=$(dirname "$VANTREL_BIN")/screencapture
work="$E2E_SANDBOX/descriptors"
mkdir -p "$work"
cd "$work" || fail "no folder to work in"
printf 'an older content, longer than nothing\n' >appended.png

is_png() { [ "$(/usr/bin/identify -format '%m %w' "$1" 2>/dev/null)" = "PNG 1280" ]; }
run() { # label file, then the command's arguments; the tool's own redirections are in "$@"
  local label=$1 file=$2
  shift 2
  status=0
  "$@" 2>"$E2E_OUTPUT/said" || status=$?
  note "$label: status $status, $(file -b "$file" | cut -c1-60), said: $(tr '\n' '|' <"$E2E_OUTPUT/said")"
  [ "$status" = 0 ] || fail "$label: status $status: $(tr '\n' '|' <"$E2E_OUTPUT/said")"
  is_png "$file" || fail "$label: $file holds no whole capture: $(file -b "$file")"
}
run "/dev/stdout >out.png" out.png eval '"$tool" -x /dev/stdout >out.png'
run "/dev/fd/3 3>out3.png" out3.png eval '"$tool" -x /dev/fd/3 3>out3.png'
run "/proc/self/fd/9 9>>appended.png" appended.png eval '"$tool" -x /proc/self/fd/9 9>>appended.png'
[ "$(head -c 4 appended.png | od -An -c | tr -d ' ')" = '211PNG' ] || fail "the older content is still at the start"

{
  status=0
  "$tool" -x /dev/stdout 2>"$E2E_OUTPUT/said" || status=$?
  echo "$status" >"$E2E_OUTPUT/status"
} | cat >piped
status=$(cat "$E2E_OUTPUT/status")
note "/dev/stdout | cat: status $status, $(wc -c <piped) bytes through the pipe, said: $(tr '\n' '|' <"$E2E_OUTPUT/said")"
[ "$status" = 3 ] || fail "a pipe on the standard output: status $status"
grep -q 'not a regular file' "$E2E_OUTPUT/said" || fail "a pipe is refused for another reason: $(cat "$E2E_OUTPUT/said")"
[ ! -s piped ] || fail "the pipe was given $(wc -c <piped) bytes"

left=$(ls -A "$work" | grep -vxF -e out.png -e out3.png -e appended.png -e piped || true)
[ -z "$left" ] || fail "left beside the files: $left"
exit 0
