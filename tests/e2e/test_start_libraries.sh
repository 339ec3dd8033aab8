#!/usr/bin/env bash
# The start loads only the libraries that show the palette: neither Qt Network (with Kerberos, the
# proxy resolver) nor Qt PDF. The network comes with the web module when the update check runs
# (Aide > Vérifier les mises à jour…), which here, in a network namespace of the program's own
# where no name resolves and nothing leaves the machine, reports a failed exchange. Without its
# module beside it, the program reports the check failed too and says why once on standard error.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=update_lib.sh
source "$(dirname "$E2E_LIB")/update_lib.sh"

loaded() { grep -q -- "$1" "/proc/$app_pid/maps"; }
told() { grep -c 'update check cannot fetch' "$E2E_OUTPUT/vantrel.out" || true; }

[ "$(id -u)" = 0 ] || fail "network namespaces need root here"
unshare -n true 2>/dev/null || fail "no network namespace can be made"
VANTREL_BIN_REAL=$VANTREL_BIN
own_network() {
  VANTREL_BIN="$E2E_SANDBOX/vantrel-own-network"
  printf '#!/bin/sh\nexec unshare -n -- "%s" "$@"\n' "$1" >"$VANTREL_BIN"
  chmod +x "$VANTREL_BIN"
}

own_network "$VANTREL_BIN_REAL"
start_to_palette
# The session bus is connected on a thread of its own from the start: the application object
# must still be made on the main thread.
if grep -q 'not created in the main() thread' "$E2E_OUTPUT/vantrel.out"; then
  fail "Qt took another thread for the main thread: $(cat "$E2E_OUTPUT/vantrel.out")"
fi
for lib in libQt6Network libQt6Pdf libgssapi_krb5 libproxy vantrel-web; do
  if loaded "$lib"; then fail "$lib is loaded at start, with the palette shown"; fi
done

check_for_updates with-module
loaded /vantrel-web.so || fail "the web module was not loaded by the update check"
loaded libQt6Network || fail "Qt Network did not come with the web module"
if loaded libQt6Pdf; then fail "Qt PDF is loaded after the update check"; fi
[ "$(told)" = 0 ] || fail "the program says the check cannot fetch: $(grep 'update check' "$E2E_OUTPUT/vantrel.out")"
press_return_in "$dialog"
cp "$E2E_OUTPUT/vantrel.out" "$E2E_OUTPUT/vantrel-with-module.out"
quit_from_palette "after the update check"

# The program alone in a folder of its own.
alone="$HOME/alone"
mkdir -p "$alone"
cp "$VANTREL_BIN_REAL" "$alone/vantrel"
own_network "$alone/vantrel"
start_to_palette
for round in 1 2; do
  check_for_updates "alone-$round"
  press_return_in "$dialog"
done
if loaded libQt6Network; then fail "Qt Network is loaded without the web module"; fi
grep 'update check cannot fetch' "$E2E_OUTPUT/vantrel.out" | grep -qF "$alone/vantrel-web.so" ||
  fail "the line on standard error does not name the module: $(grep 'update check' "$E2E_OUTPUT/vantrel.out" || true)"
quit_from_palette "without its web module"
[ "$(told)" = 1 ] || fail "the check's failure to fetch is told $(told) times"
exit 0
