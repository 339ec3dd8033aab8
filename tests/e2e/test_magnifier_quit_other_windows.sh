#!/usr/bin/env bash
# A magnifier that sets no _NET_WM_PID on its window (xeyes), chosen as a .desktop file whose Exec
# runs it through a shell, beside another xeyes that the user started: hiding the veil with
# "Quitter Loupe" ticked ends the one the program launched, and leaves the user's one and its
# window alone, though both windows have the same class.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"
command -v xeyes >/dev/null || fail "xeyes is not installed (x11-apps)"

mkdir -p "$XDG_CONFIG_HOME"
desktop="$HOME/eyes.desktop"
cat >"$desktop" <<'TXT'
[Desktop Entry]
Type=Application
Name=Eyes
Exec=sh -c "xeyes; true"
TXT
colon() { echo "/$(echo "$1" | tr / :)"; }
cat >"$XDG_CONFIG_HOME/Vantrel Prefs.txt" <<TXT
Date Launch :@: 2020-01-01 10:00:00
Deja Envoye Don 01 :@: True
Chemin DossImgCapt :@: $(colon "$HOME"):
BevButt Front :@: True
Lancer Loupe :@: True
Quitter Loupe :@: True
Chemin Loupe :@: $(colon "$desktop")
TXT

# The xeyes windows that the window manager lists, one decimal id a line, but the one given: the
# windows name no process, so each one is told by when it came.
xeyes_windows_but() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ,); do
    xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"xeyes"' && [ "$((w))" != "${1:-}" ] && printf '%d\n' "$w"
  done
  return 0
}
listed() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$1")"; }

xeyes -geometry 150x100+700+500 &
user_eyes=$!
stop_all() { stop_ours "$user_eyes"; stop_app; }
trap stop_all EXIT
user_window=''
has_window() { user_window=$(xeyes_windows_but | head -n 1); [ -n "$user_window" ]; }
wait_for 30 has_window || fail "the user's xeyes shows no window"
[ -z "$(window_pid "$user_window")" ] || fail "xeyes names its process on its window: nothing to show here"
note "the user's xeyes: pid $user_eyes, window $user_window"

start_app
trap stop_all EXIT
palette=$(wait_window "Vantrel" 30) || fail "no palette"
magnifier=''
# One of this test's (it carries the test's mark, from the program): its end is then told by ours.
launched() { magnifier=$(on_this_display xeyes | grep -vx "$user_eyes" | head -n 1); [ -n "$magnifier" ] && ours "$magnifier"; }
wait_for 30 launched || fail "the magnifier was not launched at start-up"
magnifier_window=''
magnifier_shown() { magnifier_window=$(xeyes_windows_but "$user_window" | head -n 1); [ -n "$magnifier_window" ]; }
wait_for 30 magnifier_shown || fail "the magnifier shows no window"
note "the magnifier: pid $magnifier, window $magnifier_window, under $(ps -o args= -p "$(ps -o ppid= -p "$magnifier")")"
find_veil || fail "no veil on the screen"

# The veil hidden with its toggle: "Quitter Loupe" is ticked, so the magnifier is asked to quit.
xdotool windowactivate --sync "$palette" 2>/dev/null || true
click_palette $TOGGLE_AT
wait_for 30 gone "$veil" || fail "the click on the toggle did not hide the veil"
wait_for 30 eval '! ours "$magnifier"' || fail "the magnifier still runs after the veil was hidden"
note "the magnifier ended"
# The window manager has handled every request sent before this one once it has activated the
# user's window: a close of that window would have reached it by now.
xdotool windowactivate --sync "$user_window" 2>/dev/null || true
ours "$user_eyes" || fail "hiding the veil ended the user's own xeyes"
listed "$user_window" || fail "hiding the veil closed the user's own xeyes window"
xwininfo -id "$user_window" >/dev/null 2>&1 || fail "the user's xeyes window is gone"
note "the user's xeyes still runs, its window still shown"
exit 0
