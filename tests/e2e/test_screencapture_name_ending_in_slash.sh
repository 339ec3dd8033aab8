#!/usr/bin/env bash
# The screenshot command given a name that ends in a slash, which the system reads as a folder:
# a file of the user's under that name (or that the user's own link there leads to) keeps its
# bytes and a free name stays free; the command ends with status 3 and says why, and leaves no
# temporary file. Before, the slash was dropped: the file was replaced by the capture and a new
# file was made under the free name, with status 0; and then the free name was said to be missing
# ("No such file or directory"), where the system says it is a folder.
# shellcheck source=lib.sh
source "$E2E_LIB"

tool=$(dirname "$VANTREL_BIN")/screencapture
printf 'a file of the user, not a picture\n' >"$HOME/mine.png"
cp "$HOME/mine.png" "$E2E_OUTPUT/mine.before"
ln -s "$HOME/mine.png" "$HOME/own.png"

# The system's own create-open of each of these names says EISDIR, and so does the command.
for case in "mine.png/|Is a directory|IsFolder" "own.png/|Is a directory|IsFolder" \
  "free.png/|Is a directory|IsFolder"; do
  IFS='|' read -r name words code <<<"$case"
  status=0
  said=$("$tool" -x "$HOME/$name" 2>&1 >/dev/null) || status=$?
  note "$name: status $status, said: $(tr '\n' '|' <<<"$said")"
  [ "$status" = 3 ] || fail "the tool ended with status $status on $name"
  grep -qxF "screencapture: cannot write $HOME/$name: $words" <<<"$said" || fail "the tool did not say why it refused $name: $said"
  grep -qxF "screencapture: reason $code" <<<"$said" || fail "no reason line for $name: $said"
  cmp -s "$HOME/mine.png" "$E2E_OUTPUT/mine.before" || fail "the user's file was replaced: $(file "$HOME/mine.png")"
  [ -L "$HOME/own.png" ] || fail "the user's link was replaced"
  [ ! -e "$HOME/free.png" ] || fail "a file was made under the free name"
  [ -z "$(find "$HOME" -maxdepth 1 -name '.vt*')" ] || fail "a temporary file was left: $(find "$HOME" -maxdepth 1 -name '.vt*')"
done
exit 0
