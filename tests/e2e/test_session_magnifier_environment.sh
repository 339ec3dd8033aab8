#!/usr/bin/env bash
# Under a session manager, the program joins the session once, as its own client, and the
# programs it starts (the magnifier, launched here at start-up) still find the session's address
# in their environment.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

mkdir -p "$HOME/bin"
magnifier="$HOME/bin/fake-magnifier"
cp /bin/sleep "$magnifier"
seen="$HOME/magnifier-session"
desktop="$HOME/fake-magnifier.desktop"
cat >"$desktop" <<TXT
[Desktop Entry]
Type=Application
Name=Fake magnifier
Exec=sh -c $(desktop_exec_arg 'printenv SESSION_MANAGER >"$1"; "$0" 600; true') $(desktop_exec_arg "$magnifier") $(desktop_exec_arg "$seen")
TXT

start_manager noask
earlier_settings "" "s/^BevButt Front .*/BevButt Front :@: True/"
cat >>"$prefs" <<TXT
Lancer Loupe :@: True
Quitter Loupe :@: True
Chemin Loupe :@: $(colon_path "$desktop" | sed 's/:$//')
TXT
start_own
joined
wait_for 30 test -s "$seen" || fail "the magnifier was not started, or found no session address"
[ "$(cat "$seen")" = "$SESSION_MANAGER" ] || fail "the magnifier found another address: $(cat "$seen")"
[ "$(grep -cx registered "$manager_out")" = 1 ] || fail "the program joined the session more than once"
signal_ours TERM "$app_pid"
wait_exit "$QUIT_DEADLINE" || fail "the program still runs after SIGTERM"
[ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
exit 0
