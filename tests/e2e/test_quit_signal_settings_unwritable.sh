#!/usr/bin/env bash
# A quit signal when the settings cannot be written (a read-only settings folder): the program
# ends by itself, status 0, and tells the failure on standard error, not in a message box that
# nobody is there to answer. A second signal that comes meanwhile changes nothing.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"

earlier_settings
before=$(sha256sum <"$prefs")
read_only_at_start=("$XDG_CONFIG_HOME")
trap 'writable_again "$XDG_CONFIG_HOME"; stop_app' EXIT
start_own
wait_drawn "$palette" || note "the palette is not drawn after 30 s"
windows=$(app_windows)
signal_ours TERM "$app_pid"
signal_ours TERM "$app_pid"
if ! wait_exit "$QUIT_DEADLINE"; then
  told=$(dialog_besides "$windows" || true)
  [ -n "$told" ] && note "a dialog is up: $(window_title "$told")"
  fail "the program still runs $QUIT_DEADLINE s after SIGTERM with settings it cannot write"
fi
[ "$exit_status" = 0 ] || fail "SIGTERM ended the program with status $exit_status"
grep -q 'PrefsSauver, problem while writing file!' "$E2E_OUTPUT/vantrel.out" ||
  fail "the failure to write the settings was not told on standard error: $(cat "$E2E_OUTPUT/vantrel.out")"
[ "$(sha256sum <"$prefs")" = "$before" ] || fail "the settings of the earlier run were changed"
exit 0
