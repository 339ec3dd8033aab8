#!/usr/bin/env bash
# Ctrl+S of the capture window under a name that is free when the save looks, while another
# program makes a file of that name as the save writes (when the temporary file is made). The
# user was never asked about that file: the save asks now. "Annuler" leaves the other program's
# file as it is; "Remplacer" puts the capture in its place. No temporary file is left either way.
# Before, the save renamed over the other program's file without a question.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"

appear=$(helper appear_at_temp)
other="another program's file"
printf '%s' "$other" >"$E2E_OUTPUT/other.expected"

# save_while_taken NAME: Ctrl+S as NAME.png while another program takes that name; sets dialog to
# the question that comes then, whose text must name NAME.png.
save_while_taken() {
  local name=$1 watcher before told
  activate "$capture"
  xdotool key ctrl+a
  xdotool type --delay 10 "$name"
  [ ! -e "$HOME/$name.png" ] || fail "$name.png is there before the save"
  "$appear" "$HOME" "$name.png" "$other" >"$E2E_OUTPUT/appear-$name.out" 2>&1 &
  watcher=$!
  wait_for 30 grep -q watching "$E2E_OUTPUT/appear-$name.out" || fail "the watcher did not start"
  before=$(app_windows)
  activate "$capture"
  xdotool key ctrl+s
  wait_for 60 eval '! ours "$watcher"' || fail "no temporary file was made in 60 s"
  note "watcher: $(tr '\n' '|' <"$E2E_OUTPUT/appear-$name.out")"
  grep -q '^made' "$E2E_OUTPUT/appear-$name.out" || fail "the other file was not made"
  wait_new_dialog "$before" "the program died on the save as $name" ||
    fail "no question about the file that came meanwhile: $name.png is now $(file -b "$HOME/$name.png")"
  told=$(message_text "$dialog")
  note "asked: $told"
  [ "$told" = "Un fichier nommé “$name.png” existe déjà, souhaitez-vous le remplacer ?" ] ||
    fail "the dialog is no replace question: $told"
  cmp -s "$HOME/$name.png" "$E2E_OUTPUT/other.expected" || fail "$name.png was replaced before the answer"
}
no_temporary_left() {
  [ -z "$(find "$HOME" -maxdepth 1 -name '.vt*')" ] || fail "a temporary file was left: $(find "$HOME" -maxdepth 1 -name '.vt*')"
}

start_to_palette
take_capture
wait_capture_file_taken

save_while_taken race
activate "$dialog"
xdotool key Escape
wait_for 30 gone "$dialog" || fail "the question did not close on Escape"
wait_for 10 no_temporary_left
cmp -s "$HOME/race.png" "$E2E_OUTPUT/other.expected" ||
  fail "the other program's race.png was replaced although the user cancelled: $(file -b "$HOME/race.png")"

save_while_taken taken
press_return_in "$dialog" "the question did not close on Return"
wait_for 30 eval '[ "$(/usr/bin/identify -format %m "$HOME/taken.png" 2>/dev/null)" = PNG ]' ||
  fail "the capture did not replace taken.png once the user said so: $(file -b "$HOME/taken.png")"
wait_for 10 no_temporary_left
cmp -s "$HOME/race.png" "$E2E_OUTPUT/other.expected" || fail "race.png changed"
exit 0
