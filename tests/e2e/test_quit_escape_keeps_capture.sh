#!/usr/bin/env bash
# The question before quitting with an unsaved capture ("Ne pas quitter" / "Quitter"): Escape,
# and the dialog's close box, keep the capture and the program running; the capture can still
# be saved afterwards, and the program then quits without asking.
# shellcheck source=lib.sh
source "$E2E_LIB"

start_to_palette
take_capture

# Asks to quit and waits for the question: a new window that is neither the palette nor the
# capture window. Prints its id.
ask_to_quit() {
  activate "$capture"
  xdotool key ctrl+q
  local question
  question=$(other_window "$palette" "$capture")
  [ -n "$question" ] || fail "Ctrl+Q with an unsaved capture asked no question"
  echo "$question"
}

still_there() {
  sleep 1
  app_running || fail "the program ended after $1: the unsaved capture is lost"
  viewable "$capture" || fail "the capture window is gone after $1"
}

question=$(ask_to_quit)
note "question: $question"
screenshot "question"
activate "$question"
xdotool key Escape
wait_for 30 gone "$question" || fail "Escape did not close the question"
still_there "Escape"

question=$(ask_to_quit)
note "question again: $question; closed through the window manager"
wmctrl -i -c "$question"
wait_for 30 gone "$question" || fail "the close box did not close the question"
still_there "the close box"

# The capture is still there to be saved.
save_capture
note "saved $(basename "$saved")"

quit_from_palette "with the capture saved"
exit 0
