#!/usr/bin/env bash
# Sets up (packages, build) and runs every test: unit and GUI tests through ctest, then the
# end-to-end tests of the real program, each on a private Xvfb, and beside them the unit and window tests
# under ASan+UBSan and the rotation tests under TSan. Exits non-zero on any failure.
# JOBS sets the number of parallel compilations and tests (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
bash "$root/scripts/deps.sh"
VANTREL_BUILD_DIR=$build bash "$root/scripts/build.sh"

# Whoever reads only the end of a long log still learns what failed: each stage that fails
# leaves its failed tests here, and they are repeated last.
failures=$(mktemp "${TMPDIR:-/tmp}/vantrel-test-failures.XXXXXX")
ctest_failures() { # stage, build folder
  local list="$2/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$list" ]; then sed "s/^/$1: /" "$list" >>"$failures"; else echo "$1: failed (see above)" >>"$failures"; fi
}

rm -f "$build"/Testing/Temporary/LastTestsFailed.log "$build"-{asan,tsan}/Testing/Temporary/LastTestsFailed.log
status=0

# The sanitizer stage is mostly compiling, and the end-to-end tests mostly wait on their X
# servers: the stage runs beside the other tests (its compilations at a lower priority, so that
# they take mostly the processor time the tests leave), and its output is shown once they are done.
sanitizers_pid='' sanitizers_log=''
if [ "${VANTREL_SANITIZERS:-1}" != 0 ]; then
  sanitizers_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-sanitizers-log.XXXXXX")
  VANTREL_BUILD_DIR=$build bash "$root/scripts/sanitizers.sh" >"$sanitizers_log" 2>&1 &
  sanitizers_pid=$!
fi
trap 'rm -f "$failures" "$sanitizers_log"; [ -z "$sanitizers_pid" ] || kill "$sanitizers_pid" 2>/dev/null || true' EXIT
(cd "$build" && ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300) ||
  { status=1; ctest_failures ctest "$build"; }

if [ -x "$root/tests/e2e/run.sh" ]; then
  e2e_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-e2e-log.XXXXXX")
  VANTREL_BUILD_DIR=$build bash "$root/tests/e2e/run.sh" | tee "$e2e_log" ||
    { status=1; grep -E '^FAIL|left no result' "$e2e_log" | sed 's/^/end-to-end: /' >>"$failures" || true; }
  rm -f "$e2e_log"
fi
# Sanitizer runs (set VANTREL_SANITIZERS=0 to skip them in a quick local run).
if [ -n "$sanitizers_pid" ]; then
  echo "== Sanitizers =="
  sanitizers_status=0
  wait "$sanitizers_pid" || sanitizers_status=$?
  sanitizers_pid=''
  cat "$sanitizers_log"
  [ "$sanitizers_status" -eq 0 ] || {
    status=1
    for dir in "$build-asan" "$build-tsan"; do
      [ -s "$dir/Testing/Temporary/LastTestsFailed.log" ] && ctest_failures "$(basename "$dir")" "$dir"
    done
    echo "sanitizers: failed (see above)" >>"$failures"
  }
fi
if [ -s "$failures" ]; then
  echo "== What failed =="
  cat "$failures"
fi
exit $status
