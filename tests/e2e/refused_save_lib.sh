# The refusals of a save told in a message box, for the tests that source this after lib.sh and
# files_lib.sh: the lines below its first one, the explanation that a refusal gives under its text
# (the file's name and the reason), and a save refused through the capture window.
# shellcheck shell=bash

# The text of the line of a message box at height Y, copied as message_text does, once; empty
# when nothing selectable lies there.
line_at() {
  local marker="nothing copied $$" text width
  printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
  width=$(xwininfo -id "$1" | awk '/^  Width:/ {print $NF}')
  xdotool mousemove --window "$1" $((width / 2)) "$2" click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  text=$(xclip -selection clipboard -o 2>/dev/null || true)
  [ "$text" != "$marker" ] && printf '%s\n' "$text"
  return 0
}

# The explanation under the text of the message box $1 that names $2, looked for from the top of
# the box down; empty when no line names it.
explanation_naming() {
  local height y explained=''
  height=$(xwininfo -id "$1" | awk '/^  Height:/ {print $NF}')
  for y in $(seq 40 8 $((height - 40))); do
    explained=$(line_at "$1" "$y")
    [[ $explained == *"$2"* ]] && { printf '%s\n' "$explained"; return 0; }
  done
  return 0
}

# refused_save NAME REASON CHECK: the capture window's Ctrl+S into NAME.png in the capture folder
# (the home folder) is refused at once, told as a save that leaves the file under that name as it
# was, with the name and REASON under it; the command CHECK then holds (it fails the test
# otherwise). A replace question instead (the unmended program's) is answered, CHECK run, and the
# test fails.
refused_save() {
  local name=$1 reason=$2 check=$3 before told explained
  note "saving as $name"
  activate "$capture"
  # The name field holds the keyboard focus after a capture.
  xdotool key ctrl+a
  xdotool type --delay 10 "$name"
  before=$(app_windows)
  xdotool key ctrl+s
  wait_new_dialog "$before" "the program died on the save as $name" || fail "nothing told that $name.png was not written"
  told=$(message_text "$dialog")
  note "told: $told"
  if [[ $told == *existe* ]]; then
    press_return_in "$dialog"
    sleep 2
    "$check"
    fail "the save asked to replace $name.png: $told"
  fi
  [ "$told" = "L’image n’a pas pu être enregistrée ; le fichier déjà présent sous ce nom reste tel quel." ] ||
    fail "the save as $name is not refused as a file that stays: $told"
  explained=$(explanation_naming "$dialog" "$HOME/$name.png")
  note "explained: $(tr '\n' '|' <<<"$explained")"
  [ "$explained" = "$HOME/$name.png"$'\n'"$reason" ] || fail "the reason for $name.png is not told: $explained"
  press_return_in "$dialog" "the message on $name.png did not close"
  "$check"
}

# tool_refuses NAME WORDS CODE CHECK: the screenshot command beside the program, given
# $HOME/NAME.png, ends with status 3 and says "cannot write …: WORDS" and the reason line CODE; the
# command CHECK then holds.
tool_refuses() {
  local name=$1 words=$2 code=$3 check=$4 status=0 said
  said=$("$(dirname "$VANTREL_BIN")/screencapture" -x "$HOME/$name.png" 2>&1 >/dev/null) || status=$?
  note "$name.png: status $status, said: $(tr '\n' '|' <<<"$said")"
  [ "$status" = 3 ] || fail "the tool ended with status $status on $name.png"
  grep -qxF "screencapture: cannot write $HOME/$name.png: $words" <<<"$said" ||
    fail "the tool did not say why it refused $name.png: $said"
  grep -qxF "screencapture: reason $code" <<<"$said" || fail "no reason line for $name.png: $said"
  "$check"
}
