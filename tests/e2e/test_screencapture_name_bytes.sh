#!/usr/bin/env bash
# The screenshot command given file names that are no UTF-8 text (Latin-1 bytes): é.png, été.png
# and cap.png in a folder édir, beside a file named U+FFFD.png (what such a byte becomes when the
# name is taken as text). Each capture is written under the very bytes given, status 0, and the
# file U+FFFD.png keeps its bytes. Before, the name was turned into text: \xe9.png wrote
# \xef\xbf\xbd.png over that file with status 0, and the folder \xe9dir could not be written into
# ("No such file or directory").
# shellcheck source=lib.sh
source "$E2E_LIB"

tool=$(dirname "$VANTREL_BIN")/screencapture
replacement=$'\xef\xbf\xbd.png'
printf 'a file of the user, not a capture\n' >"$HOME/$replacement"
cp "$HOME/$replacement" "$E2E_OUTPUT/replacement.before"
mkdir "$HOME/"$'\xe9dir'
note "locale: ${LC_ALL:-${LANG:-unset}}"

for name in $'\xe9.png' $'\xe9t\xe9.png' $'\xe9dir/cap.png'; do
  shown=$(printf '%q' "$name")
  status=0
  said=$("$tool" -x "$HOME/$name" 2>&1 >/dev/null) || status=$?
  note "$shown: status $status, said: $(tr '\n' '|' <<<"$said")"
  [ "$status" = 0 ] || fail "the tool ended with status $status on $shown: $said"
  [ -f "$HOME/$name" ] || fail "no file under the bytes $shown: $(ls -b "$HOME")"
  [ "$(/usr/bin/identify -format '%m' "$HOME/$name")" = PNG ] || fail "$shown is no PNG"
  cmp -s "$HOME/$replacement" "$E2E_OUTPUT/replacement.before" ||
    fail "the file U+FFFD.png was replaced on $shown: $(file "$HOME/$replacement")"
done
expected=$(printf '%s\n' $'\xe9.png' $'\xe9dir' $'\xe9t\xe9.png' "$replacement" | LC_ALL=C sort)
present=$(ls -A "$HOME" | LC_ALL=C sort)
[ "$present" = "$expected" ] || fail "the home holds $(ls -Ab "$HOME" | tr '\n' ' ')"
[ "$(ls -A "$HOME/"$'\xe9dir')" = cap.png ] || fail "the folder holds $(ls -Ab "$HOME/"$'\xe9dir' | tr '\n' ' ')"
exit 0
