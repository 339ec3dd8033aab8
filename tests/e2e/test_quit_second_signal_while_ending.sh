#!/usr/bin/env bash
# A quit signal, then more while the program ends (TERM then HUP, as a logout or a supervisor
# sends them; Ctrl+C pressed twice): the later ones are absorbed, and the program ends with
# status 0, its settings written, never killed by a signal. The later signal is sent again and
# again, with no pause, until the program has gone, so that one lands in every moment of its
# ending, the last ones among them.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=quit_lib.sh
source "$(dirname "$E2E_LIB")/quit_lib.sh"
trap stop_all EXIT

cases=("TERM HUP" "INT INT" "HUP TERM")
for entry in "${cases[@]}"; do
  read -r first later <<<"$entry"
  note "case: $first, then $later until the end"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  unset SESSION_MANAGER
  ready_own
  with_capture
  signal_ours "$first" "$app_pid"
  # As fast as the shell's own kill goes: the last moments of the ending are short.
  end=$((SECONDS + QUIT_DEADLINE))
  sent=0
  while [ "$SECONDS" -lt "$end" ] && ours "$app_pid" && kill -"$later" "$app_pid" 2>/dev/null; do sent=$((sent + 1)); done
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after $first ($first $later)"
  note "ended after $sent more $later"
  [ "$exit_status" = 0 ] || fail "$first then $later ended the program with status $exit_status"
  [ -f "$prefs" ] && ! grep -q '^Date Launch :@: 2020' "$prefs" || fail "the settings were not written ($first $later)"
  [ -n "$(find "$HOME" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] ||
    fail "the unsaved capture was not saved ($first $later)"
done
exit 0
