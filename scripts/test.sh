#!/usr/bin/env bash
# Sets up (packages, build) and runs every test: first the layout check; then the unit and GUI
# tests through ctest and beside them the end-to-end tests of the real program, each on a private
# Xvfb; beside all of those, from the start, the unit and window tests under ASan+UBSan, the
# rotation tests under TSan, and the fuzz targets built with clang and run for a short time each.
# Exits non-zero on any failure, and ends with the list of what failed.
# JOBS (default: every processor) is the number of compilers and linkers that run at once over
# the whole run, all builds together, and the number of tests that each ctest stage runs at
# once; E2E_JOBS the number of end-to-end tests at once (default: three quarters of JOBS, and
# at least four). For a quick
# local run: VANTREL_SANITIZERS=0 and VANTREL_FUZZ=0 skip those stages, and
# VANTREL_E2E_TESTS="test_a test_b" runs only the end-to-end tests named, VANTREL_CTEST_REGEX
# only the unit and window tests whose names it matches; a run in which either names nothing
# fails.
# A run, whole or ended by a signal (SIGINT, SIGTERM, SIGHUP to this script), ends every process
# that it started and leaves nothing in TMPDIR; one ended by a signal still says what failed,
# and that it was interrupted. (tests/test_command_cleanup.sh checks that.)
# SIGKILL is the exception: no script can catch it, and a run ended by it leaves its processes
# running and its folder (vantrel-test.XXXXXX) in TMPDIR; a later run ends nothing of another's.
# Each of its processes carries the mark that the run printed first (VANTREL_TEST_RUN=<token>):
#   bash -c 'source scripts/processes.sh && end_marked VANTREL_TEST_RUN=<token>'
# ends them; then remove the folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
# Each stage says how long it took, so that a slow run shows where its time went.
run_start=$(date +%s)
# shellcheck source=timed.sh
source "$root/scripts/timed.sh"
# shellcheck source=processes.sh
source "$root/scripts/processes.sh"

# Everything the run writes for itself lies in one folder, and every stage's temporary files
# (the tests' homes, the end-to-end tests' servers' folders, the logs of scripts/run.sh under
# test) below it: removed at the end, whatever was interrupted on its way.
# The developer's desktop stays out of the tests: its session bus would start its own file
# manager (outside the run, never ended by it) for the program under test, and its session
# manager would take the program into the desktop's session. The tests that need either start
# their own.
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER DESKTOP_SESSION "${!XDG_SESSION_@}"
# A relative TMPDIR would name another folder, or none, once a stage has changed its directory.
case ${TMPDIR:-/tmp} in /*) ;; *) TMPDIR=$PWD/$TMPDIR ;; esac
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-test.XXXXXX")
# Every process that the run starts carries this mark, and is ended by it at the end (a signal
# to this script reaches none of them by itself; scripts/processes.sh says why not by an id).
# The mark is a token of this run's own, not a path that another user could see and copy.
mark_token=$(new_mark) || { rm -rf "$run_tmp"; exit 1; }
export VANTREL_TEST_RUN=$mark_token
# Told, for a run ended by SIGKILL (above).
echo "== This run: VANTREL_TEST_RUN=$mark_token, files in $run_tmp"
mkdir "$run_tmp/tmp"
export TMPDIR=$run_tmp/tmp
# Whoever reads only the end of a long log still learns what failed: each stage that fails
# leaves its failed tests, or else its own name, here, and they are repeated last.
failures=$run_tmp/failures
: >"$failures"
# A signal that comes while this runs would end the script before the folder is gone: the
# clean-up ignores them.
trap 'trap "" INT TERM HUP; end_children; end_marked "VANTREL_TEST_RUN=$mark_token"; rm -rf "$run_tmp"' EXIT
ctest_failures() { # stage, build folder, its log
  local list="$2/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$list" ]; then
    sed "s/^/$1: /" "$list" >>"$failures"
  elif [ -n "${3:-}" ] && grep -q '^No tests were found' "$3"; then
    echo "$1: no test matched${VANTREL_CTEST_REGEX:+ VANTREL_CTEST_REGEX=$VANTREL_CTEST_REGEX}" >>"$failures"
  else
    echo "$1: failed (see above)" >>"$failures"
  fi
}
status=0
tell_failures() {
  echo "== All stages: $(($(date +%s) - run_start)) s"
  if [ -s "$failures" ]; then
    echo "== What failed =="
    cat "$failures"
  fi
}
# A stage that the rest of the run needs has failed: the run ends here.
stop_run() { # what failed
  echo "$1" >>"$failures"
  tell_failures
  exit 1
}
# A signal to the script ends the run at once: what it started ends, and what failed so far is
# told. A second signal does not cut that short.
stage=''
interrupted() { # signal name, exit status
  trap '' INT TERM HUP
  echo "interrupted by SIG$1${stage:+ during the stage \"$stage\"}" >>"$failures"
  end_children
  end_marked "VANTREL_TEST_RUN=$mark_token"
  tell_failures
  exit "$2"
}
trap 'interrupted INT 130' INT
trap 'interrupted TERM 143' TERM
trap 'interrupted HUP 129' HUP
# A stage that the script waits for runs as a job of its own: bash runs a trap only once the
# command in its foreground has ended, while a wait for a job gives way to the trap at once. The
# token pool's descriptor (below) stays with the script: the builds' launcher opens the pool by
# its name, and no other process has any use for it.
in_front() { # stage name, command...
  stage=$1
  shift
  "$@" 8>&- &
  wait $!
}
timed "Packages" in_front "Packages" bash "$root/scripts/deps.sh" ||
  stop_run "packages: what the run needs could not be installed (see above)"

# JOBS is the whole run's: the builds run side by side, each with a ninja of JOBS jobs, and each
# of their compilers and linkers first takes one of JOBS tokens (scripts/job_token.sh, set as
# the launcher of every build folder that this run configures), so that no more than JOBS run
# at once, whichever build they are for.
jobs=${JOBS:-$(nproc)}
# Digits only, without a leading zero (which the shell's sums would read as octal), and few enough
# that the tokens fit the pipe that holds them (64 KiB).
[[ $jobs =~ ^[1-9][0-9]{0,3}$ ]] || { echo "JOBS must be a whole number of jobs from 1 to 9999, not \"$jobs\""; exit 1; }
export JOBS=$jobs
token_dir=$run_tmp/tokens
mkdir "$token_dir"
export VANTREL_JOB_TOKENS=$token_dir/tokens
mkfifo "$VANTREL_JOB_TOKENS"
# Held open to the end: a pipe's bytes last only while someone has it open.
exec 8<>"$VANTREL_JOB_TOKENS"
printf "%${jobs}s" '' | tr ' ' t >&8
launcher=$root/scripts/job_token.sh
for lang in C CXX; do
  for use in COMPILER LINKER; do
    var=CMAKE_${lang}_${use}_LAUNCHER
    export "$var=$launcher${!var:+;${!var}}"
  done
done
# The first configure of a build folder runs the compiler itself, without a launcher, to learn
# what it is: each configure (not a build, which takes its tokens job by job) holds a token.
cmake_real=$(command -v cmake)
mkdir "$token_dir/bin"
printf '#!/bin/sh\ncase "${1:-}" in --build | --install | -E | -P) exec "%s" "$@" ;; esac\nexec "%s" "%s" "$@"\n' \
  "$cmake_real" "$launcher" "$cmake_real" >"$token_dir/bin/cmake"
chmod +x "$token_dir/bin/cmake"
export PATH="$token_dir/bin:$PATH"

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
timed "Layout" in_front "Layout" layout_check || status=1

rm -f "$build"/Testing/Temporary/LastTestsFailed.log "$build"-{asan,tsan}/Testing/Temporary/LastTestsFailed.log
# A build folder configured before, by hand or by a run of old, may lack the launcher: its
# compilers would not count against JOBS. Told, not changed: it is the user's.
for dir in "$build" "$build"-{asan,tsan,fuzz}; do
  [ ! -f "$dir/build.ninja" ] || grep -q job_token.sh "$dir/CMakeFiles/rules.ninja" 2>/dev/null ||
    echo "note: $dir was configured without scripts/job_token.sh: its builds do not count against JOBS (remove it to have them counted)"
done

# The sanitizer and fuzz stages are mostly compiling: they run beside the test programs' build and
# the other tests, and their output is shown once the others are done. Every build runs a little
# below the end-to-end tests (nice 2), all builds at one priority: their compilers share one pool
# of JOBS tokens, and a build far below the others would hold its tokens at a crawl while they
# waited; on a machine busy with other work, a build far below it would hardly run at all. A stage that stops the run (a failed build, an interrupt) stops
# all of it. (They stay in this session: the kernel shares the processors between sessions
# before it weighs priorities, so a session of their own would take as much as the rest of the run.)
sanitizers_pid='' sanitizers_log='' fuzz_pid='' fuzz_log='' e2e_pid='' e2e_log='' ctest_log=''

# The program and its tools come first, with every token: the end-to-end tests, which mostly wait
# on their X servers and so are the longest stage, start as soon as they are built, and the
# other builds share the processors after that.
timed "Program build" in_front "Program build" env VANTREL_BUILD_DIR="$build" bash "$root/scripts/build.sh" vantrel_programs ||
  stop_run "build: the program or its tools did not build (see above)"
if [ "${VANTREL_SANITIZERS:-1}" != 0 ]; then
  sanitizers_log=$run_tmp/sanitizers.log
  VANTREL_BUILD_DIR=$build bash "$root/scripts/sanitizers.sh" >"$sanitizers_log" 2>&1 8>&- &
  sanitizers_pid=$!
fi
if [ "${VANTREL_FUZZ:-1}" != 0 ]; then
  fuzz_log=$run_tmp/fuzz.log
  timed "Fuzz" env VANTREL_BUILD_DIR="$build" VANTREL_FUZZ_SECONDS="${VANTREL_FUZZ_SECONDS:-30}" \
    bash "$root/scripts/fuzz.sh" >"$fuzz_log" 2>&1 8>&- &
  fuzz_pid=$!
fi

e2e_status=0
if [ -x "$root/tests/e2e/run.sh" ]; then
  e2e_log=$run_tmp/e2e.log
  # Each end-to-end test mostly waits on its own X server's events, not on the clock: four at once
  # keep the stage short on two processors; on more, three quarters of JOBS leave room for the
  # builds beside them, which yield to them.
  read -r -a e2e_tests <<<"${VANTREL_E2E_TESTS:-}"
  timed "End-to-end tests" env VANTREL_BUILD_DIR="$build" E2E_JOBS="${E2E_JOBS:-$(( (jobs * 3 + 3) / 4 > 4 ? (jobs * 3 + 3) / 4 : 4 ))}" \
    bash "$root/tests/e2e/run.sh" "${e2e_tests[@]}" >"$e2e_log" 2>&1 8>&- &
  e2e_pid=$!
fi
# The end-to-end tests wait on each step of the program: this build yields a little to them.
timed "Test programs build" in_front "Test programs build" nice -n 2 env VANTREL_BUILD_DIR="$build" bash "$root/scripts/build.sh" ||
  stop_run "build: the test programs did not build (see above)"

# The unit and window tests run beside the end-to-end tests, which print only at their end; the
# output of each follows, in that order.
ctest_log=$run_tmp/ctest.log
# Its output goes to its log from inside the job: the script's own, should a signal come meanwhile,
# still goes to the terminal.
unit_tests() {
  (cd "$build" && timed "Unit and window tests" ctest --output-on-failure --parallel "$jobs" --timeout 300 \
    --no-tests=error ${VANTREL_CTEST_REGEX:+-R "$VANTREL_CTEST_REGEX"}) >"$ctest_log" 2>&1
}
in_front "Unit and window tests" unit_tests || { status=1; ctest_failures ctest "$build" "$ctest_log"; }
if [ -n "$e2e_pid" ]; then
  stage="End-to-end tests"
  wait "$e2e_pid" || e2e_status=$?
  e2e_pid=''
fi
cat "$ctest_log"
if [ -n "$e2e_log" ]; then
  cat "$e2e_log"
  if [ "$e2e_status" -ne 0 ]; then
    status=1
    # A stage that failed before or beside its tests (no program, a missing tool, no test to
    # run, a test that left no result) says so in a line that starts with "e2e:".
    if grep -E '^(FAIL|e2e:)' "$e2e_log" >/dev/null; then
      grep -E '^(FAIL|e2e:)' "$e2e_log" | sed 's/^/end-to-end: /' >>"$failures"
    else
      echo "end-to-end: failed with status $e2e_status (see above)" >>"$failures"
    fi
  fi
fi
# The fuzz targets (VANTREL_FUZZ=0 skips them in a quick local run).
if [ -n "$fuzz_pid" ]; then
  echo "== Fuzz targets =="
  stage="Fuzz"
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
  stage="Sanitizers"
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
