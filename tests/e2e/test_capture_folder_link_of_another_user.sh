#!/usr/bin/env bash
# The capture folder of the settings is a link in a shared folder (anyone may write to it,
# sticky, as /tmp) that another user owns and points at a folder of theirs: it is judged at
# start-up by the rule that every write follows, which does not follow such a link. The start
# says that the folder cannot be used, and the capture and its save go to the home folder (the
# test's home has no Desktop); nothing is written where the link leads. A link of the user's
# own there is still followed: the capture is saved where it leads. Before, the link was
# followed by its letters at start-up, without a word, and the captures went into the other
# user's folder.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
# shellcheck source=start_notice_lib.sh
source "$(dirname "$E2E_LIB")/start_notice_lib.sh"

note "fs.protected_symlinks here: $(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown)"
[ "$(id -u)" = 0 ] || fail "links of another user can only be made by root"
id nobody >/dev/null 2>&1 || fail "no user nobody to own the link"
[ ! -e "$HOME/Desktop" ] || fail "the test's home has a Desktop"
mkdir "$HOME/shared" "$HOME/theirs" "$HOME/mine"
chmod 1777 "$HOME/shared"
chown nobody "$HOME/theirs"
ln -s "$HOME/theirs" "$HOME/shared/caps"
chown -h nobody "$HOME/shared/caps"
ln -s "$HOME/mine" "$HOME/shared/own"

nothing_in_theirs() {
  [ -z "$(find "$HOME/theirs" -mindepth 1 -print -quit)" ] ||
    fail "written where the other user's link leads: $(find "$HOME/theirs" -mindepth 1 | tr '\n' ' ')"
}

note "case: another user's link"
earlier_settings "Chemin DossImgCapt :@: $(colon "$HOME/shared/caps"):"
start_app
palette=$(wait_window "Vantrel" 60) || fail "no palette"
wait_new_dialog "$palette" "the program died while starting" 30 ||
  fail "no notice at start-up: the other user's link in a shared folder was taken as the capture folder"
note "notice $dialog: $(window_title "$dialog")"
screenshot "notice"
press_return_in "$dialog"
take_capture
save_capture
note "saved as $saved"
[ "$(dirname "$saved")" = "$HOME" ] || fail "the capture was saved in $(dirname "$saved"), not in the home folder"
nothing_in_theirs
quit_from_palette
nothing_in_theirs

note "case: the user's own link"
earlier_settings "Chemin DossImgCapt :@: $(colon "$HOME/shared/own"):"
start_app
palette=$(wait_window "Vantrel" 60) || fail "no palette"
take_capture
wait_for 60 sh -c '[ -z "$(find "$0" -name "Capt *.png" -print -quit)" ]' "$HOME/mine" ||
  fail "the screenshot tool's file stays in the folder of the user's own link"
activate "$capture"
xdotool key ctrl+s
wait_for 60 sh -c '[ -n "$(find "$0" -name "Capt *.png" -print -quit)" ]' "$HOME/mine" ||
  fail "Ctrl+S saved nothing where the user's own link leads: $(ls -A "$HOME" "$HOME/mine" | tr '\n' ' ')"
nothing_in_theirs
quit_from_palette
exit 0
