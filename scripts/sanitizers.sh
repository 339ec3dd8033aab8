#!/usr/bin/env bash
# Runs the unit tests and the window tests under AddressSanitizer + UndefinedBehaviorSanitizer, and the
# rotation tests (the one part that runs on a worker thread) under ThreadSanitizer, each in a
# build folder of its own. Exits non-zero on any failure or sanitizer report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=${VANTREL_BUILD_DIR:-$root/build}
status=0
jobs=${JOBS:-$(nproc)}
# scripts/test.sh runs this beside the Release build and the end-to-end tests: the compilations
# yield a little to the tests, at the test programs' build's priority (scripts/test.sh says why).
nice=${VANTREL_SANITIZERS_NICE:-2}
# shellcheck source=timed.sh
source "$root/scripts/timed.sh"

configure() { # folder, extra cmake options...
  local dir=$1; shift
  # Line tables are all that a sanitizer's report needs to name files and lines; full debug
  # information only makes each of the many test programs slower to link. So do the program's
  # whole libraries inside each of them: here they are shared, and linked by lld when it is there.
  # The libraries' files are compiled eight at a time, as the test programs' are: a sanitizer's
  # build instruments every file's copy of the same inline code of Qt's headers.
  [ -f "$dir/build.ninja" ] || cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DVANTREL_BENCH=OFF -DVANTREL_SHARED_LIBS=ON -DVANTREL_LINKER=lld \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 "$@" >/dev/null
}

test_targets() { # build folder: its unit and window test programs
  ninja -C "$1" -t targets all | sed -n 's/^\(\(unit\|gui\)_[A-Za-z0-9_]*\): .*/\1/p' | grep -v '_autogen' | sort -u
}

# Qt's own libraries are not instrumented: leaks inside them are not ours to report.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export QT_QPA_PLATFORM=offscreen

# The small ThreadSanitizer stage runs beside the AddressSanitizer one, so that it fills the
# processors that the end of the other's build and tests leave idle; its output follows the other's.
tsan=$base-tsan
tsan_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-tsan-log.XXXXXX")
# Its tree holds the rotation tests alone (the test programs of that tree are built of those files
# only), so it builds only them and the libraries they link.
tsan_stage() {
  configure "$tsan" -DVANTREL_TSAN=ON '-DVANTREL_TEST_FILTER=^unit/.*/rotation[^/]*_test\.cpp$'
  local rotation_targets
  mapfile -t rotation_targets < <(test_targets "$tsan")
  timed "TSan build" nice -n "$nice" ninja -C "$tsan" -j "$jobs" "${rotation_targets[@]}"
  cd "$tsan"
  # The bound is for a test that hangs: turning a 3001x2003 picture every way under ThreadSanitizer
  # takes two minutes on two quiet processors, and more than five beside a load of twice them.
  timed "TSan tests" ctest -R 'Rotation|Pivot|Flip' -E 'Turns8K' -L unit --output-on-failure --parallel "$jobs" --timeout 1200
}
(tsan_stage) >"$tsan_log" 2>&1 &
tsan_pid=$!
trap 'rm -f "$tsan_log"' EXIT

asan=$base-asan
configure "$asan" -DVANTREL_ASAN=ON
mapfile -t asan_targets < <(test_targets "$asan")
if timed "ASan+UBSan build" nice -n "$nice" ninja -C "$asan" -j "$jobs" "${asan_targets[@]}"; then
  (cd "$asan" && timed "ASan+UBSan tests" ctest -L 'unit|gui' --output-on-failure --parallel "$jobs" --timeout 300) || status=1
else
  status=1
fi

wait "$tsan_pid" || status=1
cat "$tsan_log"
exit $status
