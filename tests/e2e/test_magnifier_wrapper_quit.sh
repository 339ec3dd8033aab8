#!/usr/bin/env bash
# A magnifier chosen as a .desktop file whose Exec runs it through a shell (sh -c "..."): the
# program launches it at start-up and ends it at quit, the shell and what it started, and no
# other process of the user that happens to run the same shell.
# shellcheck source=lib.sh
source "$E2E_LIB"

mkdir -p "$HOME/bin" "$XDG_CONFIG_HOME"
magnifier="$HOME/bin/fake-magnifier"
cp /bin/sleep "$magnifier"
desktop="$HOME/fake-magnifier.desktop"
cat >"$desktop" <<TXT
[Desktop Entry]
Type=Application
Name=Fake magnifier
Exec=sh -c $(desktop_exec_arg '"$0" 600; true') $(desktop_exec_arg "$magnifier")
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

# Processes of the user that run the same shell and are none of the program's business.
others=()
# Each shell with its sleep: a sleep left behind would hold the run's descriptors for ten minutes.
stop_others() {
  local p
  for p in "${others[@]}"; do
    ! ours "$p" || stop_ours $(pgrep -P "$p") "$p"
  done
  stop_app
}
start_others() {
  sh -c 'sleep 600; true' &
  others+=($!)
  sh -c 'sleep 600; true' &
  others+=($!)
}

start_others
start_app
trap stop_others EXIT
magnifier_runs() { pgrep -f "^$magnifier 600" >/dev/null; }
wait_for 30 magnifier_runs || fail "the magnifier was not launched at start-up"
palette=$(wait_window "Vantrel" 30) || fail "no palette"
note "magnifier $(pgrep -f "^$magnifier 600") launched through its shell"
# More of them once the magnifier runs, started after it.
start_others
note "other shells: ${others[*]}"

signal_ours TERM "$app_pid"
wait_exit 60 || fail "the program still runs 60 s after SIGTERM"
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
wait_for 30 eval '! magnifier_runs' || fail "the magnifier still runs after the quit"
for p in "${others[@]}"; do
  ours "$p" || fail "the quit ended the user's process $p, which only runs the same shell"
done
note "the magnifier ended; the other shells still run"
exit 0
