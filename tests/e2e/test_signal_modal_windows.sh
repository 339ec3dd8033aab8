#!/usr/bin/env bash
# A signal that comes while a window only informs (the first-run about window, an internal-error
# box, a notice) closes that window and ends the program through its quit sequence: `kill` alone
# is enough, nobody has to press a button, nothing crashes and the settings are written.
# shellcheck source=lib.sh
source "$E2E_LIB"

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"

# The settings of an earlier run, with one line changed by the sed expression given.
earlier_settings() {
  mkdir -p "$XDG_CONFIG_HOME"
  sed "$1" >"$prefs" <<TXT
Date Launch :@: 2020-01-01 10:00:00
Deja Envoye Don 01 :@: True
Afficher HelpTag :@: True
Auto Check Update :@: False
Chemin DossImgCapt :@: /$(echo "$HOME" | tr / :):
Fenetre WinMain :@: 100,120
BevButt Front :@: False
Couleur WT_Rect :@: &c7F007F00
TXT
}

# The first shown dialog window of the program (some come before the palette).
informing_window() { app_windows | while read -r w; do window_type "$w" | grep -q _DIALOG && echo "$w"; done | head -n 1 || true; }

# Starts the program and waits for the window that informs, sends the signal and checks that
# the program ended by itself, through its quit sequence.
signal_during() {
  local what=$1 signal=$2 other=''
  start_app
  for _ in $(seq 150); do
    app_running || fail "the program ended before the $what came up"
    other=$(informing_window)
    [ -n "$other" ] && break
    sleep 0.2
  done
  [ -n "$other" ] || fail "no $what came up"
  note "$what: $(window_title "$other")"
  screenshot "$what"
  local before
  before=$(grep '^Date Launch' "$prefs" 2>/dev/null || echo none)
  signal_ours "$signal" "$app_pid"
  wait_exit 60 || fail "the program still runs 60 s after SIG$signal during the $what"
  [ "$exit_status" = 0 ] || fail "SIG$signal during the $what ended the program with status $exit_status"
  [ -f "$prefs" ] || fail "no settings written after SIG$signal during the $what"
  [ "$(grep '^Date Launch' "$prefs")" != "$before" ] || fail "the settings file was not rewritten after SIG$signal during the $what"
  ! grep -q "X11 connection broke" "$E2E_OUTPUT/vantrel.out" || fail "the X11 connection broke ($what)"
  cp "$prefs" "$E2E_OUTPUT/prefs-after-$what.txt"
}

# A fresh home: the first-run about window.
signal_during "about-window" TERM

# A stored shape colour with transparency brings up an internal-error box at start-up.
earlier_settings 's/^Couleur WT_Rect .*/Couleur WT_Rect :@: \&c7F007F80/'
signal_during "internal-error-box" INT

# A capture folder that has gone brings up a notice at start-up.
mkdir -p "$HOME/gone"
earlier_settings "s|^Chemin DossImgCapt .*|Chemin DossImgCapt :@: /$(echo "$HOME/gone" | tr / :):|"
rmdir "$HOME/gone"
signal_during "notice" HUP
grep -qx "Chemin DossImgCapt :@: /$(echo "$HOME" | tr / :):" "$prefs" ||
  fail "after the notice the settings do not name the fallback capture folder"
exit 0
