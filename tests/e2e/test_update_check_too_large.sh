#!/usr/bin/env bash
# The update check (Aide > Vérifier les mises à jour…) against a site whose version file is far
# larger than the check takes, and still coming when the check gives it up: the check reports the
# failure, and the program says nothing of it on the terminal (no warning of Qt's about a reply
# read after it was given up). The site is the makers' own name, served over HTTPS on this machine
# in a network and mount namespace of the program's own, where that name resolves to it and its
# certificate is the one trusted: nothing leaves the machine, and no system file is touched.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=files_lib.sh
source "$(dirname "$E2E_LIB")/files_lib.sh"
# shellcheck source=update_lib.sh
source "$(dirname "$E2E_LIB")/update_lib.sh"
here=$(dirname "$E2E_LIB")

[ "$(id -u)" = 0 ] || fail "network and mount namespaces need root here"
unshare -n -m true 2>/dev/null || fail "no network and mount namespace can be made"

site="$E2E_SANDBOX/site"
mkdir -p "$site/certs"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=vantrel.example \
  -addext subjectAltName=DNS:vantrel.example -keyout "$site/key.pem" -out "$site/certs/site.pem" 2>/dev/null ||
  fail "cannot make the site's certificate"
openssl rehash "$site/certs" || fail "cannot name the certificate for its lookup"
printf '127.0.0.1 localhost\n127.0.0.1 vantrel.example\n' >"$site/hosts"
: >"$E2E_OUTPUT/site.log"

# The program in its own namespaces, with the site started there first.
cat >"$site/inner.sh" <<INNER
set -e
ip link set lo up
mount --bind "$site/hosts" /etc/hosts
mount --bind "$site/certs" /etc/ssl/certs
export SSL_CERT_DIR="$site/certs" SSL_CERT_FILE="$site/certs/site.pem"
python3 "$here/update_site.py" "$site/certs/site.pem" "$site/key.pem" "$site/ready" "$E2E_OUTPUT/site.log" \
  >"$E2E_OUTPUT/site.out" 2>&1 &
for _ in \$(seq 600); do [ -e "$site/ready" ] && break; sleep 0.05; done
[ -e "$site/ready" ] || { echo "the site did not start" >&2; exit 1; }
exec "$VANTREL_BIN" "\$@"
INNER
VANTREL_BIN="$site/vantrel-own-site"
printf '#!/bin/sh\nexec unshare -n -m --propagation private -- bash "%s" "$@"\n' "$site/inner.sh" >"$VANTREL_BIN"
chmod +x "$VANTREL_BIN"

start_to_palette
said_before=$(wc -l <"$E2E_OUTPUT/vantrel.out")

check_for_updates too-large
note "site: $(tr '\n' ' ' <"$E2E_OUTPUT/site.log")"
grep -qx 'GET /Vantrel_V.txt' "$E2E_OUTPUT/site.log" || fail "the site was not asked for the version file"
text=$(message_text "$dialog")
note "the message: $text"
[[ "$text" == "Impossible de vérifier les mises à jour"* ]] || fail "the check did not report a failure: $text"
press_return_in "$dialog"

said=$(tail -n +"$((said_before + 1))" "$E2E_OUTPUT/vantrel.out")
[ -z "$said" ] || fail "the update check wrote on the terminal: $said"
# The site sent more than the check takes, and the check ended the exchange itself, long before
# the version file's announced end.
wait_for 30 grep -q '^sent ' "$E2E_OUTPUT/site.log" || fail "the check did not end the exchange"
sent=$(sed -n 's/^sent //p' "$E2E_OUTPUT/site.log" | head -n 1)
[ "$sent" -gt $((1024 * 1024)) ] || fail "the site sent only $sent bytes"
quit_from_palette "after the update check"
exit 0
