#!/usr/bin/env bash
# Sets up (packages, build) and runs every test: first the layout check; then the unit and GUI
# tests through ctest and beside them the end-to-end tests of the real program, each on a private
# Xvfb; beside all of those, from the start, the unit and window tests under ASan+UBSan, the
# rotation tests under TSan, and the fuzz targets built with clang and run for a short time each.
# Exits non-zero on any failure, and ends with the list of what failed.
# JOBS sets the number of parallel compilations and tests (default: every processor). For a
# quick local run: VANTREL_SANITIZERS=0 and VANTREL_FUZZ=0 skip those stages, and
# VANTREL_E2E_TESTS="test_a test_b" runs only the end-to-end tests named, VANTREL_CTEST_REGEX only
# the unit and window tests whose names it matches.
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
status=0
tell_failures() {
  echo "== All stages: $(($(date +%s) - run_start)) s"
  if [ -s "$failures" ]; then
    echo "== What failed =="
    cat "$failures"
  fi
}

# The layout, in a moment: every C and C++ file as the layout command leaves it (README.md).
layout_check() {
  local files=() out rc=0
  mapfile -d '' files < <(git -C "$root" ls-files -z -- '*.cpp' '*.h' '*.c')
  [ ${#files[@]} -gt 0 ] || { echo "no C or C++ files found (is this a git checkout?)"; return 1; }
  out=$(cd "$root" && clang-format-14 --dry-run -Werror --style=file "${files[@]}" 2>&1) || rc=$?
  [ "$rc" -ne 0 ] || return 0
  local changed
  changed=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$out" | sort -u)
  if [ -n "$changed" ]; then
    echo "Files that the layout command would change:"
    sed 's/^/  /' <<<"$changed"
    sed 's/^/layout: /' <<<"$changed" >>"$failures"
  else
    echo "$out"
    echo "layout: clang-format failed (see above)" >>"$failures"
  fi
  return 1
}
timed "Layout" layout_check || status=1

rm -f "$build"/Testing/Temporary/LastTestsFailed.log "$build"-{asan,tsan}/Testing/Temporary/LastTestsFailed.log

# The sanitizer and fuzz stages are mostly compiling, and the end-to-end tests mostly wait on
# their X servers: those stages run beside the Release build and the other tests (at a lower
# priority, so that they take mostly the processor time the others leave), and their output is
# shown once the others are done. A stage that stops the run (a failed build, an interrupt) stops
# all of it. (They stay in this session: the kernel shares the processors between sessions
# before it weighs priorities, so a session of their own would take as much as the rest of the run.)
kill_tree() { # process id: the process, then all that it started
  local children
  children=$(pgrep -P "$1") || true
  kill "$1" 2>/dev/null || true
  for child in $children; do kill_tree "$child"; done
}
sanitizers_pid='' sanitizers_log='' fuzz_pid='' fuzz_log='' e2e_pid='' e2e_log='' ctest_log=''
trap 'rm -f "$failures" "$sanitizers_log" "$fuzz_log" "$ctest_log" "$e2e_log"
  for pid in $e2e_pid $fuzz_pid $sanitizers_pid; do kill_tree "$pid"; done' EXIT
if [ "${VANTREL_SANITIZERS:-1}" != 0 ]; then
  sanitizers_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-sanitizers-log.XXXXXX")
  VANTREL_BUILD_DIR=$build bash "$root/scripts/sanitizers.sh" >"$sanitizers_log" 2>&1 &
  sanitizers_pid=$!
fi
if [ "${VANTREL_FUZZ:-1}" != 0 ]; then
  fuzz_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-fuzz-log.XXXXXX")
  timed "Fuzz" env VANTREL_BUILD_DIR="$build" VANTREL_FUZZ_SECONDS="${VANTREL_FUZZ_SECONDS:-30}" \
    bash "$root/scripts/fuzz.sh" >"$fuzz_log" 2>&1 &
  fuzz_pid=$!
fi

# The end-to-end tests need only the program and its tools: they start as soon as those are
# built, and the test programs build beside them.
stop_run() { # what failed
  echo "$1" >>"$failures"
  tell_failures
  exit 1
}
timed "Program build" env VANTREL_BUILD_DIR="$build" bash "$root/scripts/build.sh" vantrel_programs ||
  stop_run "build: the program or its tools did not build (see above)"
e2e_status=0
if [ -x "$root/tests/e2e/run.sh" ]; then
  e2e_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-e2e-log.XXXXXX")
  # Each end-to-end test waits on its own X server's events, not on the clock: more of them at
  # once than half the processors still pass on a loaded machine, and the stage is the longest.
  read -r -a e2e_tests <<<"${VANTREL_E2E_TESTS:-}"
  timed "End-to-end tests" env VANTREL_BUILD_DIR="$build" E2E_JOBS="${E2E_JOBS:-$(( ($(nproc) * 3 + 3) / 4 ))}" \
    bash "$root/tests/e2e/run.sh" "${e2e_tests[@]}" >"$e2e_log" 2>&1 &
  e2e_pid=$!
fi
# The end-to-end tests wait on each step of the program, and the stage is the longest: this build
# yields to them (and the sanitizer and fuzz stages, lower still, to it).
timed "Test programs build" nice -n 5 env VANTREL_BUILD_DIR="$build" bash "$root/scripts/build.sh" ||
  stop_run "build: the test programs did not build (see above)"

# The unit and window tests run beside the end-to-end tests, which print only at their end; the
# output of each follows, in that order.
ctest_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-ctest-log.XXXXXX")
(cd "$build" && timed "Unit and window tests" ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300 \
  ${VANTREL_CTEST_REGEX:+-R "$VANTREL_CTEST_REGEX"}) \
  >"$ctest_log" 2>&1 || { status=1; ctest_failures ctest "$build"; }
if [ -n "$e2e_pid" ]; then
  wait "$e2e_pid" || e2e_status=$?
  e2e_pid=''
fi
cat "$ctest_log"
if [ -n "$e2e_log" ]; then
  cat "$e2e_log"
  [ "$e2e_status" -eq 0 ] ||
    { status=1; grep -E '^FAIL|left no result' "$e2e_log" | sed 's/^/end-to-end: /' >>"$failures" || true; }
fi
# The fuzz targets (VANTREL_FUZZ=0 skips them in a quick local run).
if [ -n "$fuzz_pid" ]; then
  echo "== Fuzz targets =="
  fuzz_status=0
  wait "$fuzz_pid" || fuzz_status=$?
  fuzz_pid=''
  cat "$fuzz_log"
  [ "$fuzz_status" -eq 0 ] || {
    status=1
    grep '^FAIL ' "$fuzz_log" | sed 's/^FAIL /fuzz: /' >>"$failures" || true
    grep -q '^FAIL ' "$fuzz_log" || echo "fuzz: failed (see above)" >>"$failures"
  }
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
tell_failures
exit $status
