#!/usr/bin/env bash
# The compiler and linker launcher of the builds that scripts/test.sh runs side by side: it runs
# the command given once it holds one of the run's job tokens, and gives the token back at its
# end, so that all the builds together run no more compilers and linkers at once than JOBS,
# however many builds and however many jobs each build's ninja starts. The tokens are bytes in
# a named pipe (VANTREL_JOB_TOKENS) that scripts/test.sh fills and holds open; a read blocks
# until one is free, so a command waits without spending processor time. Without that pipe (a
# build folder that test.sh configured, later built by hand) the command runs at once, and so
# does a command started under one that holds a token already (the compiler checks of a
# configure that took one), which would otherwise wait on itself when JOBS is 1.
set -u
pool=${VANTREL_JOB_TOKENS:-}
if [ -z "$pool" ] || [ ! -p "$pool" ] || [ -n "${VANTREL_JOB_TOKEN_HELD:-}" ]; then exec "$@"; fi
exec 3<>"$pool"
token=''
IFS= read -r -N 1 -u 3 token || exec "$@"
# Given back however the command ends, an interrupt of the build included: a token lost would
# leave the rest of the run with one job fewer.
give_back() { printf '%s' "$token" >&3; }
trap 'give_back; trap - INT; kill -INT $$' INT
trap 'give_back; trap - TERM; kill -TERM $$' TERM
status=0
VANTREL_JOB_TOKEN_HELD=1 "$@" 3>&- || status=$?
give_back
exit "$status"
