# shellcheck shell=bash
# For the test scripts that source this: a stage run with its time told, so that a slow run's
# log shows where its time went.
timed() { # stage name, command...: runs the command and says how long it took
  local name=$1 start rc=0
  shift
  start=$(date +%s)
  "$@" || rc=$?
  echo "== $name: $(($(date +%s) - start)) s"
  return $rc
}
