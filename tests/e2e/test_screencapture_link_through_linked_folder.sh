#!/usr/bin/env bash
# The screenshot command given a name that is a link whose target climbs out of a linked folder
# (shot.png -> ylink/../pipe, ylink -> x/y): the system reads it from x/y, up to x, so it leads to
# the named pipe x/pipe, and the command refuses it with status 3 and its reason, the pipe and the
# links kept. Before, the target was read by its letters (ylink/.. as the link's own folder): the
# command wrote a new file beside the link and ended with status 0.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=refused_save_lib.sh
source "$(dirname "$E2E_LIB")/refused_save_lib.sh"

mkdir -p "$HOME/x/y"
mkfifo "$HOME/x/pipe"
ln -s x/y "$HOME/ylink"
ln -s ylink/../pipe "$HOME/shot.png"

# left_as_they_were: the pipe and the links stand, and nothing was made beside them.
left_as_they_were() {
  [ -p "$HOME/x/pipe" ] || fail "the named pipe was replaced: $(ls -l "$HOME/x")"
  local link
  for link in shot.png ylink; do
    [ -L "$HOME/$link" ] || fail "$link was replaced: $(ls -l "$HOME")"
  done
  [ ! -e "$HOME/pipe" ] || fail "a file was made beside the link: $(ls -l "$HOME/pipe")"
  [ -z "$(find "$HOME" -name '.vt*')" ] || fail "a temporary file was left: $(find "$HOME" -name '.vt*')"
  [ "$(ls -A "$HOME/x" | tr '\n' ' ')" = "pipe y " ] || fail "x holds $(ls -A "$HOME/x" | tr '\n' ' ')"
  [ -z "$(ls -A "$HOME/x/y")" ] || fail "x/y holds $(ls -A "$HOME/x/y" | tr '\n' ' ')"
}

tool_refuses shot "it is a named pipe, not a regular file" IsNamedPipe left_as_they_were
exit 0
