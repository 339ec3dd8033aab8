#!/usr/bin/env bash
# The screenshot command run by hand under a file-size limit (ulimit -f): the write past the
# limit is refused rather than the command killed by SIGXFSZ (status 153). It says "File too
# large" with its reason line, ends with status 3, and leaves the folder as it was: no hidden
# temporary file, and a file that was there keeps its bytes.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=screencapture_lib.sh
source "$(dirname "$E2E_LIB")/screencapture_lib.sh"

trap stop_tool EXIT
# The output folder outlives a run: what an earlier one left is not this one's.
find "$out" -mindepth 1 -delete

# limited BLOCKS FILE: runs the tool on FILE under a limit of BLOCKS blocks; sets status and
# said (its standard error).
limited() {
  status=0
  # Through a pipe: a file for its standard error would be under the same limit.
  said=$( (ulimit -f "$1" && exec "$tool" -x "$2") 2>&1 >/dev/null) || status=$?
  note "limit $1 on $(basename "$2"): status $status, said: $(tr '\n' '|' <<<"$said")"
}

# told FILE: the tool said why it could not write FILE, for a person and for the program.
told() {
  grep -qxF "screencapture: cannot write $1: File too large" <<<"$said" ||
    fail "no \"File too large\" for $1: $said"
  grep -qxF "screencapture: reason SysFileTooBig" <<<"$said" || fail "no reason line for $1: $said"
}

for blocks in 1 0; do
  limited "$blocks" "$out/limited.png"
  [ "$status" = 3 ] || fail "under ulimit -f $blocks the tool ended with status $status (153 is SIGXFSZ)"
  told "$out/limited.png"
  [ -z "$(ls -A "$out")" ] || fail "left in the folder under ulimit -f $blocks: $(ls -A "$out" | tr '\n' ' ')"
done

printf 'the old capture\n' >"$out/kept.png"
limited 1 "$out/kept.png"
[ "$status" = 3 ] || fail "over a file, under ulimit -f 1 the tool ended with status $status"
told "$out/kept.png"
[ "$(cat "$out/kept.png")" = "the old capture" ] || fail "the file under the limit lost its bytes"
[ "$(ls -A "$out")" = kept.png ] || fail "left beside the old file: $(ls -A "$out" | tr '\n' ' ')"

# Without the limit the same command writes the capture.
"$tool" -x "$out/kept.png" || fail "without the limit the tool ended with $?"
[ "$(/usr/bin/identify -format '%m' "$out/kept.png")" = PNG ] || fail "without the limit no capture was written"
exit 0
