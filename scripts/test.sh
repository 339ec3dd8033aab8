#!/usr/bin/env bash
# Sets up (packages, build) and runs every test: unit and GUI tests through ctest, then the
# end-to-end tests of the real program, each on a private Xvfb, then the unit and window tests
# under ASan+UBSan and the rotation tests under TSan. Exits non-zero on any failure.
# JOBS sets the number of parallel compilations and tests (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
bash "$root/scripts/deps.sh"
VANTREL_BUILD_DIR=$build bash "$root/scripts/build.sh"

status=0
(cd "$build" && ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300) || status=1

if [ -x "$root/tests/e2e/run.sh" ]; then
  VANTREL_BUILD_DIR=$build bash "$root/tests/e2e/run.sh" || status=1
fi
# Sanitizer runs (set VANTREL_SANITIZERS=0 to skip them in a quick local run).
if [ "${VANTREL_SANITIZERS:-1}" != 0 ]; then
  VANTREL_BUILD_DIR=$build bash "$root/scripts/sanitizers.sh" || status=1
fi
exit $status
