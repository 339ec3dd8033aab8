#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/fuzz_*.cpp) with clang, in a build folder of its own beside
# the main one, and runs each on its seed corpus (fuzz/corpus/<name>) for a short time, side by
# side: a target that no longer builds, and a reader that crashes, overruns, leaks or takes too
# long on an input, fail it. Each failure is a line "FAIL fuzz_<name>: ..."; an input that fails is
# kept in the build folder's artifacts/.
# VANTREL_FUZZ_SECONDS sets each target's run (default 60 s; scripts/test.sh gives each 30 s);
# VANTREL_FUZZ_TIMEOUT the time one input may take (default 120 s, long enough for a machine busy
# with other work; it must stay above the PDF helper's deadline of 20 s, see
# fuzz/pdf_within_deadline.h); VANTREL_FUZZ_NICE the priority (scripts/test.sh runs this beside
# everything else).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${VANTREL_BUILD_DIR:-$root/build}-fuzz
seconds=${VANTREL_FUZZ_SECONDS:-60}
timeout=${VANTREL_FUZZ_TIMEOUT:-120}
nice=${VANTREL_FUZZ_NICE:-2}
jobs=${JOBS:-$(nproc)}
# shellcheck source=timed.sh
source "$root/scripts/timed.sh"

mapfile -t names < <(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
# The fuzzer's runtime comes with clang's; line tables name the lines of a report. The readers'
# files are compiled eight at a time, as in the sanitizer builds.
if [ ! -f "$dir/build.ninja" ] &&
  ! cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG='-g1 -O1' -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF \
    -DVANTREL_LINKER=lld -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null; then
  rm -f "$dir/build.ninja"
  echo "FAIL fuzz targets: the build folder could not be configured"
  exit 1
fi
if ! timed "Fuzz build" nice -n "$nice" ninja -C "$dir" -j "$jobs" "${names[@]}"; then
  echo "FAIL fuzz targets: they do not build (see above)"
  exit 1
fi

# Leaks inside Qt PDF are not the readers' (see the file); the application object's own at exit
# are no input's.
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan_suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Qt wants a private runtime folder; the inputs the run finds go to a scratch corpus, never to
# the seeds.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
rm -rf "$dir/artifacts"
fuzz_one() { # target name
  local name=$1 corpus=$root/fuzz/corpus/${1#fuzz_}
  mkdir -p "$work/$name" "$dir/artifacts/$name"
  [ -d "$corpus" ] || { echo "no seed corpus $corpus"; return 1; }
  nice -n "$nice" "$dir/bin/$name" -max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$name/" "$work/$name" "$corpus"
}
start=$(date +%s)
pids=()
for name in "${names[@]}"; do
  fuzz_one "$name" >"$work/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  if [ "$rc" -eq 0 ]; then
    # The stage's summary: how far each target went.
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log" | tail -n 1)
    ended=$(grep -m1 'Qt PDF is still busy' "$work/$name.log" || true)
    echo "$name: ${runs:-?} inputs${ended:+; $ended}"
  else
    status=1
    echo "---- $name (exit status $rc), the end of its log:"
    tail -n 60 "$work/$name.log"
    kept=$(find "$dir/artifacts/$name" -type f | head -n 1)
    echo "FAIL $name: exit status $rc${kept:+, input kept in $kept}"
  fi
done
echo "== Fuzz runs: $(($(date +%s) - start)) s"
exit $status
