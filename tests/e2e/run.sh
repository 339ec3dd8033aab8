#!/usr/bin/env bash
# Runs every tests/e2e/test_*.sh against the real program on a private X server: Xvfb on a
# display number of its own choosing (-displayfd), openbox with this folder's rc.xml and
# xcompmgr for window opacity. Each test gets fresh, empty HOME and XDG_* folders. Output
# (logs, screenshots) goes to $VANTREL_BUILD_DIR/e2e-output/<test>/.
# Exits non-zero when a test fails or the servers cannot start.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
export VANTREL_BIN=${VANTREL_BIN:-$build/bin/vantrel}
output=$build/e2e-output
per_test_timeout=${E2E_TEST_TIMEOUT:-180}

if [ ! -x "$VANTREL_BIN" ]; then
  echo "e2e: no program at $VANTREL_BIN (build first)" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
for tool in Xvfb openbox xcompmgr xdotool xprop xwininfo /usr/bin/import; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is missing (scripts/deps.sh installs it)" >&2
    echo "0 passed, 1 failed"
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e.XXXXXX")
xvfb_pid='' wm_pid='' comp_pid=''
stop_servers() {
  # Each helper is stopped by its own pid, last started first.
  for pid in "$comp_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
  rm -rf "$work"
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

# Xvfb writes the display number it took to the descriptor given to -displayfd.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=''
if read -r -t 20 display <"$work/displayfd" && [ -n "$display" ]; then
  export DISPLAY=":$display"
else
  echo "e2e: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

openbox --config-file "$here/rc.xml" >"$work/openbox.log" 2>&1 &
wm_pid=$!
xcompmgr >"$work/xcompmgr.log" 2>&1 &
comp_pid=$!
# The window manager is ready once it has claimed the screen.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

rm -rf "$output"
mkdir -p "$output"
passed=0 failed=0 failures=()
for test in "$here"/test_*.sh; do
  [ -e "$test" ] || continue
  name=$(basename "$test" .sh)
  dir="$output/$name"
  mkdir -p "$dir"
  sandbox=$(mktemp -d "$work/$name.XXXXXX")
  mkdir -p "$sandbox/home" "$sandbox/config" "$sandbox/data" "$sandbox/cache" "$sandbox/state" "$sandbox/runtime"
  chmod 700 "$sandbox/runtime"
  start=$(date +%s)
  HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" \
  XDG_CACHE_HOME="$sandbox/cache" XDG_STATE_HOME="$sandbox/state" XDG_RUNTIME_DIR="$sandbox/runtime" \
  XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share \
  E2E_OUTPUT="$dir" E2E_LIB="$here/lib.sh" \
    timeout --kill-after=10 "$per_test_timeout" bash "$test" >"$dir/log.txt" 2>&1
  status=$?
  if [ $status -eq 0 ]; then
    passed=$((passed + 1))
    echo "PASS  $name ($(( $(date +%s) - start )) s)"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "FAIL  $name (exit $status, $(( $(date +%s) - start )) s); log: $dir/log.txt"
    tail -n 20 "$dir/log.txt" | sed 's/^/      /'
  fi
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
