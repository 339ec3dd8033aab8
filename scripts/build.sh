#!/usr/bin/env bash
# Configures (once) and builds into build/ (or $VANTREL_BUILD_DIR) with Ninja. With target
# names as arguments it builds only those; JOBS sets the number of parallel compilations.
# The build type is Release, as a packager builds it (VANTREL_BUILD_TYPE chooses another). It
# links with lld when that is there, which is much quicker over the many test programs
# (VANTREL_LINKER chooses another linker, an empty one the compiler's default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VANTREL_BUILD_TYPE:-Release}" \
    -DVANTREL_LINKER="${VANTREL_LINKER-lld}" >/dev/null
fi
cmake --build "$build" --parallel "$jobs" ${1:+--target "$@"}
