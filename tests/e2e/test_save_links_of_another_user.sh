#!/usr/bin/env bash
# A capture saved under a name that is another user's link in a shared folder (sticky, anyone may
# write to it, as /tmp): the link is not followed, whatever the machine's fs.protected_symlinks.
# The test's home is made such a folder, and links owned by `nobody` there lead to a file of the
# test's own and to a free name. The screenshot command ends with status 3 and says why; the
# capture window's Ctrl+S into that name is refused with the reason in the user's language; the
# file keeps its bytes, nothing is made at the free name, nothing is left beside. The test's own
# links there, a dangling one included, are followed as before. Before, both saves followed the
# links: the file was replaced by a PNG, and the free name got one.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"
# shellcheck source=refused_save_lib.sh
source "$(dirname "$E2E_LIB")/refused_save_lib.sh"

note "fs.protected_symlinks here: $(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown)"
[ "$(id -u)" = 0 ] || fail "links of another user can only be made by root"
id nobody >/dev/null 2>&1 || fail "no user nobody to own the links"
chmod 1777 "$HOME"
printf 'a file of the user, not a picture\n' >"$HOME/mine.txt"
cp "$HOME/mine.txt" "$E2E_OUTPUT/mine.before"
ln -s "$HOME/mine.txt" "$HOME/to-mine.png"
ln -s "$HOME/made-here.png" "$HOME/to-free.png"
chown -h nobody "$HOME/to-mine.png" "$HOME/to-free.png"
ln -s "$HOME/own-end.png" "$HOME/own.png"

# left_as_they_were: the file keeps its bytes, the free name stays free, the links are nobody's
# links still, and nothing was left beside them.
left_as_they_were() {
  cmp -s "$HOME/mine.txt" "$E2E_OUTPUT/mine.before" || fail "the user's file was replaced: $(file "$HOME/mine.txt")"
  [ ! -e "$HOME/made-here.png" ] || fail "a file was made where the dangling link leads"
  local link
  for link in "$HOME/to-mine.png" "$HOME/to-free.png"; do
    [ -L "$link" ] || fail "$link is no longer a link"
    [ "$(stat -c %U "$link")" = nobody ] || fail "$link is no longer nobody's: $(ls -l "$link")"
  done
  [ -z "$(find "$HOME" -maxdepth 1 -name '.vt*')" ] || fail "a temporary file was left: $(find "$HOME" -maxdepth 1 -name '.vt*')"
}

note "the screenshot command"
tool=$(dirname "$VANTREL_BIN")/screencapture
for name in to-mine to-free; do
  tool_refuses "$name" "it is another user's link in a shared folder, which is not followed" LinkNotFollowed left_as_they_were
done

note "the user's own dangling link is followed"
"$tool" -x "$HOME/own.png" || fail "the tool refused the user's own link"
[ -L "$HOME/own.png" ] || fail "the user's own link was replaced"
[ "$(/usr/bin/identify -format '%m' "$HOME/own-end.png")" = PNG ] || fail "no capture where the user's own link leads"
rm "$HOME/own-end.png"

start_to_palette
take_capture
wait_capture_file_taken
for name in to-mine to-free; do
  refused_save "$name" "c’est le lien d’un autre utilisateur dans un dossier partagé, qui n’est pas suivi" left_as_they_were
done
app_running || fail "the program ended"
exit 0
