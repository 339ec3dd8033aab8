#!/usr/bin/env bash
# The same user runs the magnifier's program (xeyes) on another X display, as in another session:
# the program does not take it for its magnifier. At start-up "Ouvrir Loupe" stays unticked and
# the settings saved at the quit keep it so; ticked by a click it launches a magnifier of its own
# on its own display, and hiding the veil with "Quitter Loupe" ticked ends that one only.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
command -v xeyes >/dev/null || fail "xeyes is not installed (x11-apps)"
xeyes=$(readlink -f "$(command -v xeyes)")

# The other session's display: a server of its own, with the user's xeyes on it.
other_server='' other_eyes=''
stop_all() {
  stop_app
  stop_ours "$other_eyes"
  stop_ours "$other_server"
}
trap stop_all EXIT
mkfifo "$E2E_OUTPUT/other-displayfd"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$E2E_OUTPUT/other-displayfd" \
  >"$E2E_OUTPUT/other-xvfb.log" 2>&1 &
other_server=$!
read -r -t 60 number <"$E2E_OUTPUT/other-displayfd" || fail "the second X server did not start"
rm -f "$E2E_OUTPUT/other-displayfd"
other=":$number"
DISPLAY=$other xeyes &
other_eyes=$!
eyes_shown() { DISPLAY=$other xwininfo -root -tree 2>/dev/null | grep -q '"xeyes"'; }
wait_for 30 eyes_shown || fail "the other display's xeyes shows no window"
note "xeyes $other_eyes on $other; the program on $DISPLAY"

mkdir -p "$XDG_CONFIG_HOME"
prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
colon() { echo "/$(echo "$1" | tr / :)"; }
cat >"$prefs" <<TXT
Date Launch :@: 2020-01-01 10:00:00
Deja Envoye Don 01 :@: True
Chemin DossImgCapt :@: $(colon "$HOME"):
BevButt Front :@: True
Lancer Loupe :@: False
Quitter Loupe :@: True
Chemin Loupe :@: $(colon "$xeyes")
TXT
# At start-up, the magnifier is checked once the veil shows.
start_app
trap stop_all EXIT
palette=$(wait_window "Vantrel" 60) || fail "no palette"
find_veil || fail "no veil on the screen"
quit_from_palette "(first start)"
grep -q '^Lancer Loupe :@: False$' "$prefs" ||
  fail "the saved settings tick \"Ouvrir Loupe\" for the other display's magnifier: $(grep '^Lancer Loupe' "$prefs")"
ours "$other_eyes" || fail "the other display's xeyes ended"
[ -z "$(on_this_display xeyes)" ] || fail "a magnifier was launched at start-up: $(on_this_display xeyes)"
note "first start: \"Ouvrir Loupe\" stays unticked"

# Ticked with a click: a magnifier of the program's own, on its display.
start_app
trap stop_all EXIT
palette=$(wait_window "Vantrel" 60) || fail "no palette"
find_veil || fail "no veil on the screen"
ready_palette
click_palette $OPEN_LOUPE_AT
mine=''
# One of this test's (it carries the test's mark, from the program): its end is then told by ours.
launched() { mine=$(on_this_display xeyes | head -n 1); [ -n "$mine" ] && ours "$mine"; }
wait_for 30 launched || fail "a click on \"Ouvrir Loupe\" launched no magnifier"
note "the program's own xeyes: $mine"

# The veil hidden with its toggle: "Quitter Loupe" ends the program's magnifier, not the other.
activate "$palette"
click_palette $TOGGLE_AT
wait_for 30 gone "$veil" || fail "the click on the toggle did not hide the veil"
wait_for 30 eval '! ours "$mine"' || fail "the program's magnifier still runs after the veil was hidden"
ours "$other_eyes" || fail "hiding the veil ended the other display's xeyes"
eyes_shown || fail "the other display's xeyes window is gone"
note "the program's magnifier ended; the other display's still runs"
exit 0
