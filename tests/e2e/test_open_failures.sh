#!/usr/bin/env bash
# Opening a web page where no browser is set up: the program says so in a window of its own
# instead of failing silently; where the desktop's opener works, the page is handed to it and
# nothing is said. The about window's donation button, through a real click.
# shellcheck source=lib.sh
source "$E2E_LIB"

unset BROWSER DEFAULT_BROWSER
# The program runs with a PATH of its own: an empty one (no xdg-open, no browser to find), or
# one whose xdg-open only notes what it was asked to open.
bin="$E2E_SANDBOX/bin"
mkdir -p "$bin"
wrapper="$E2E_SANDBOX/vantrel-with-path"
cat >"$wrapper" <<WRAP
#!/bin/sh
PATH="$bin" exec "$VANTREL_BIN" "\$@"
WRAP
chmod +x "$wrapper"
VANTREL_BIN=$wrapper

# Starts the program to its first-run about window and clicks its donation button; sets before
# to the program's windows before the click.
before=''
donate() {
  start_app
  palette=$(wait_window "Vantrel" 30) || fail "no palette"
  about=$(wait_window "À propos de Vantrel" 30) || fail "no first-run about window"
  activate "$about"
  before=$(app_windows)
  # The donation button stands at 302,411 (108 x 20) and widens leftwards only.
  xdotool mousemove --window "$about" 400 421 click 1
  wait_for 30 gone "$about" || fail "the donation button did not close the about window"
}
# The dialogs of the program that came up since the click. Dialogs only: the veil comes up once
# the start-up goes on after the about window.
new_dialogs() {
  local w
  for w in $(app_windows | grep -vxF "$before"); do
    if window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then echo "$w"; fi
  done
}

note "an opener that works"
cat >"$bin/xdg-open" <<'OPENER'
#!/bin/sh
echo "$1" >>"$E2E_OUTPUT/opened.txt"
OPENER
chmod +x "$bin/xdg-open"
sed -i "1a E2E_OUTPUT='$E2E_OUTPUT'" "$bin/xdg-open"
donate
wait_for 30 grep -q 'VirIvoz.html?Vantrel' "$E2E_OUTPUT/opened.txt" 2>/dev/null || fail "the donation page was not handed to xdg-open"
# No state tells that nothing more will come: a message is looked for a while after the opener ran.
others=''
for _ in $(seq 10); do
  others=$(new_dialogs)
  [ -z "$others" ] || break
  sleep 0.2
done
[ -z "$others" ] || fail "a window came up although the page opened: $(window_title "$(echo "$others" | head -n 1)")"
stop_app
rm -rf "$XDG_CONFIG_HOME"/* "$HOME"/.config 2>/dev/null || true

note "no opener and no browser"
rm -f "$bin/xdg-open"
donate
wait_new_dialog "$before" || fail "nothing told the user that the donation page could not be opened"
message=$dialog
note "told in window $message ($(window_title "$message"))"
screenshot "told"
activate "$message"
xdotool key Return
wait_for 30 gone "$message" || fail "the message did not close with Return"
app_running || fail "the program ended"
exit 0
