# The veil's stored backdrop, for the tests that source this after lib.sh.
# shellcheck shell=bash

# store_backdrop FILE: settings of a program that has run before (no first-run window, the home
# as capture folder) whose stored backdrop ("Chemin Image Fond") is FILE.
store_backdrop() {
  colon() { echo "/$(echo "$1" | tr / :)"; }
  mkdir -p "$XDG_CONFIG_HOME"
  cat >"$XDG_CONFIG_HOME/Vantrel Prefs.txt" <<TXT
Date Launch :@: 2020-01-01 10:00:00
Deja Envoye Don 01 :@: True
Chemin DossImgCapt :@: $(colon "$HOME"):
BevButt Front :@: True
Chemin Image Fond :@: $(colon "$1")
TXT
}
