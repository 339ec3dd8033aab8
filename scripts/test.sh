#!/usr/bin/env bash
# Sets up (packages, build) and runs every test: unit and GUI tests through ctest and beside them the
# end-to-end tests of the real program, each on a private Xvfb; beside all of those, from the
# start, the unit and window tests under ASan+UBSan and the rotation tests under TSan. Exits
# non-zero on any failure.
# JOBS sets the number of parallel compilations and tests (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
# Each stage says how long it took, so that a slow run shows where its time went.
run_start=$(date +%s)
# shellcheck source=timed.sh
source "$root/scripts/timed.sh"
timed "Packages" bash "$root/scripts/deps.sh"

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
# servers: the stage runs beside the Release build and the other tests (its compilations at a
# lower priority, so that they take mostly the processor time the others leave), and its output
# is shown once they are done. A stage that stops the run (a failed build, an interrupt) stops
# all of it. (It stays in this session: the kernel shares the processors between sessions
# before it weighs priorities, so a session of its own would take as much as the rest of the run.)
kill_tree() { # process id: the process, then all that it started
  local children
  children=$(pgrep -P "$1") || true
  kill "$1" 2>/dev/null || true
  for child in $children; do kill_tree "$child"; done
}
sanitizers_pid='' sanitizers_log='' ctest_log='' e2e_log=''
trap 'rm -f "$failures" "$sanitizers_log" "$ctest_log" "$e2e_log"; [ -z "$sanitizers_pid" ] || kill_tree "$sanitizers_pid"' EXIT
if [ "${VANTREL_SANITIZERS:-1}" != 0 ]; then
  sanitizers_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-sanitizers-log.XXXXXX")
  VANTREL_BUILD_DIR=$build bash "$root/scripts/sanitizers.sh" >"$sanitizers_log" 2>&1 &
  sanitizers_pid=$!
fi
timed "Release build" env VANTREL_BUILD_DIR="$build" bash "$root/scripts/build.sh"

# The unit and window tests run beside the end-to-end tests, which print only at their end; the
# output of each follows, in that order.
ctest_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-ctest-log.XXXXXX")
(cd "$build" && timed "Unit and window tests" ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300) \
  >"$ctest_log" 2>&1 &
ctest_pid=$!
e2e_status=0
if [ -x "$root/tests/e2e/run.sh" ]; then
  e2e_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-e2e-log.XXXXXX")
  # Each end-to-end test waits on its own X server's events, not on the clock: more of them at
  # once than half the processors still pass on a loaded machine, and the stage is the longest.
  timed "End-to-end tests" env VANTREL_BUILD_DIR="$build" E2E_JOBS="${E2E_JOBS:-$(( ($(nproc) * 3 + 3) / 4 ))}" \
    bash "$root/tests/e2e/run.sh" >"$e2e_log" 2>&1 || e2e_status=$?
fi
wait "$ctest_pid" || { status=1; ctest_failures ctest "$build"; }
cat "$ctest_log"
if [ -n "$e2e_log" ]; then
  cat "$e2e_log"
  [ "$e2e_status" -eq 0 ] ||
    { status=1; grep -E '^FAIL|left no result' "$e2e_log" | sed 's/^/end-to-end: /' >>"$failures" || true; }
fi
# Sanitizer runs (set VANTREL_SANITIZERS=0 to skip them in a quick local run).
if [ -n "$sanitizers_pid" ]; then
  echo "== Sanitizers =="
  sanitizers_status=0
  waited=$(date +%s)
  wait "$sanitizers_pid" || sanitizers_status=$?
  sanitizers_pid=''
  cat "$sanitizers_log"
  echo "== Waited for the sanitizers: $(($(date +%s) - waited)) s"
  [ "$sanitizers_status" -eq 0 ] || {
    status=1
    for dir in "$build-asan" "$build-tsan"; do
      [ -s "$dir/Testing/Temporary/LastTestsFailed.log" ] && ctest_failures "$(basename "$dir")" "$dir"
    done
    echo "sanitizers: failed (see above)" >>"$failures"
  }
fi
echo "== All stages: $(($(date +%s) - run_start)) s"
if [ -s "$failures" ]; then
  echo "== What failed =="
  cat "$failures"
fi
exit $status
