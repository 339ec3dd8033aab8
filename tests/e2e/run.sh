#!/usr/bin/env bash
# Runs every tests/e2e/test_*.sh (or the tests named as arguments) against the real program,
# each on a private X server of its own: Xvfb on a display number of its own choosing
# (-displayfd), openbox with scripts/openbox-rc.xml and xcompmgr for window opacity. Tests run
# side by side (E2E_JOBS at a time, by default half the processors), since no two share a
# server, a keyboard map or a home. Each test gets fresh, empty HOME, XDG_* folders and TMPDIR;
# what it leaves running is ended at its end, and what it leaves in TMPDIR removed.
# Output (logs, screenshots) goes to $VANTREL_BUILD_DIR/e2e-output/<test>/.
#
# A test may ask for another screen with a line of its own near the top:
#   # e2e-screen: 2560x1024x24
# and for twm (tests/e2e/twmrc), a window manager that says nothing of the frames it draws,
# instead of openbox:
#   # e2e-wm: twm
# Exits non-zero when a test fails or its servers cannot start.
set -uo pipefail
# Waiting on the servers is the shell's own pause, not a process each time (bash-builtins).
enable -f /usr/lib/bash/sleep sleep 2>/dev/null || true

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${VANTREL_BUILD_DIR:-$root/build}
export VANTREL_BIN=${VANTREL_BIN:-$build/bin/vantrel}
output=$build/e2e-output
# Only a test that hangs meets this bound: each waits on its own events. It leaves room for the
# longest test (a quit matrix slice, the veil's round trips), which takes 300 s and more on a
# machine loaded eight times over.
per_test_timeout=${E2E_TEST_TIMEOUT:-600}

# The developer's desktop stays out of the tests: its session bus would start its own file
# manager (outside the run, never ended by it) for the program under test, and its session
# manager would take the program into the desktop's session. The tests that need either start
# their own.
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER DESKTOP_SESSION "${!XDG_SESSION_@}"
# shellcheck source=../../scripts/processes.sh
source "$root/scripts/processes.sh"

# One test on its own servers: run.sh --one TEST RESULTFILE
if [ "${1:-}" = "--one" ]; then
  test=$2 result=$3
  name=$(basename "$test" .sh)
  dir="$output/$name"
  mkdir -p "$dir"
  # In the run's own temporary folder, which the run removes whatever becomes of this test.
  work=$(mktemp -d "${E2E_RUN_TMP:-${TMPDIR:-/tmp}}/t.XXXXXX")
  # Every process of this test, its servers included, carries this mark: they are ended by it,
  # never by an id kept from earlier (scripts/processes.sh says why).
  VANTREL_E2E_TEST=$(new_mark) || { rm -rf "$work"; exit 1; }
  export VANTREL_E2E_TEST
  xvfb_pid='' wm_pid='' comp_pid=''
  # The window manager and the compositor first, then the server, each given time to end on its
  # own; then whatever the test left running (a shell's child, a helper of its own).
  stop_servers() {
    for pid in "$comp_pid" "$wm_pid" "$xvfb_pid"; do
      if marked "$pid" "VANTREL_E2E_TEST=$VANTREL_E2E_TEST"; then
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do marked "$pid" "VANTREL_E2E_TEST=$VANTREL_E2E_TEST" || break; sleep 0.1; done
        ! marked "$pid" "VANTREL_E2E_TEST=$VANTREL_E2E_TEST" || kill -9 "$pid" 2>/dev/null
      fi
      # Reaped here, or at once when it is not (or no longer) this shell's child.
      [ -z "$pid" ] || wait "$pid" 2>/dev/null
    done
    comp_pid='' wm_pid='' xvfb_pid=''
    end_marked "VANTREL_E2E_TEST=$VANTREL_E2E_TEST"
    rm -rf "$work"
  }
  # A signal that comes during the clean-up would cut it short: ignored there.
  trap 'trap "" INT TERM HUP; stop_servers' EXIT
  trap 'exit 130' INT TERM HUP

  screen=$(sed -n 's/^# e2e-screen: *\([0-9x]*\).*/\1/p' "$test" | head -n 1)
  screen=${screen:-1280x800x24}
  start=$EPOCHSECONDS
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/displayfd" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=''
  # Deadlines here are long: a loaded machine may take many seconds to start a server.
  if ! { read -r -t 60 display <"$work/displayfd" && [ -n "$display" ]; }; then
    echo "FAIL  $name (Xvfb did not start); log: $dir/xvfb.log" >"$result"
    exit 1
  fi
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb

  sandbox="$work/sandbox"
  mkdir -p "$work/tmp" "$sandbox/home" "$sandbox/config" "$sandbox/data" "$sandbox/cache" "$sandbox/state" "$sandbox/runtime"
  chmod 700 "$sandbox/runtime"
  mkdir -p "$work/wm-home"
  wm=$(sed -n 's/^# e2e-wm: *\([a-z]*\).*/\1/p' "$test" | head -n 1)
  wm=${wm:-openbox}
  if [ "$wm" = twm ]; then
    # twm names no check window: it has claimed the screen once it redirects the root's children.
    claimed=$("$root/scripts/job_token.sh" cc -O2 -o "$work/wm_claimed" "$here/wm_claimed.c" -lX11 && echo "$work/wm_claimed")
    LC_ALL=C HOME="$work/wm-home" twm -f "$here/twmrc" >"$dir/twm.log" 2>&1 &
  else
    claimed=''
    HOME="$work/wm-home" openbox --config-file "$root/scripts/openbox-rc.xml" >"$dir/openbox.log" 2>&1 &
  fi
  wm_pid=$!
  xcompmgr >"$dir/xcompmgr.log" 2>&1 &
  comp_pid=$!
  # The window manager is ready once it has claimed the screen.
  wm_end=$(($EPOCHSECONDS + 60))
  until if [ "$wm" = twm ]; then [ -n "$claimed" ] && "$claimed"; else
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; fi; do
    if [ "$EPOCHSECONDS" -ge "$wm_end" ]; then
      echo "FAIL  $name ($wm did not claim the screen in 60 s); log: $dir/$wm.log" >"$result"
      exit 1
    fi
    sleep 0.1
  done

  # A desktop has something that opens pages and folders; here it only notes what it was given.
  # A test that wants none takes xdg-open off its PATH.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/xdg-open.log"\nexit 0\n' "$dir" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"

  PATH="$work/bin:$PATH" HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" \
  XDG_CACHE_HOME="$sandbox/cache" XDG_STATE_HOME="$sandbox/state" XDG_RUNTIME_DIR="$sandbox/runtime" \
  XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share \
  E2E_OUTPUT="$dir" E2E_LIB="$here/lib.sh" E2E_SANDBOX="$sandbox" E2E_HELPERS="${E2E_HELPERS:-$work}" \
  TMPDIR="$work/tmp" \
    timeout --kill-after=10 "$per_test_timeout" bash "$test" >"$dir/log.txt" 2>&1 &
  # Waited for as a job: a signal to this shell is then handled at once, not after the test.
  wait $!
  status=$?
  took="$(( $EPOCHSECONDS - start )) s"
  # The processor time of the test, its program and its servers (all waited for by now), so that
  # a costly test shows as a slow one does.
  stop_servers
  times >"$dir/times.txt" # in this shell: a subshell's children are not these
  took+=", $(awk 'NR == 2 { n = split($0, t, /[ms ]+/); c = 0
    for (i = 1; i + 1 <= n; i += 2) if (t[i] != "") c += t[i] * 60 + t[i + 1]; printf "%.1f s of processor", c }' "$dir/times.txt")"
  rm -f "$dir/times.txt"
  if [ $status -eq 0 ]; then
    echo "PASS  $name ($took)" >"$result"
  else
    { echo "FAIL  $name (exit $status, $took); log: $dir/log.txt"
      tail -n 20 "$dir/log.txt" | sed 's/^/      /'; } >"$result"
  fi
  exit $status
fi

if [ ! -x "$VANTREL_BIN" ]; then
  echo "e2e: no program at $VANTREL_BIN (build first)" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
for tool in Xvfb openbox twm xcompmgr xdotool xprop xwininfo /usr/bin/import; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is missing (scripts/deps.sh installs it)" >&2
    echo "0 passed, 1 failed"
    exit 1
  fi
done

tests=()
if [ $# -gt 0 ]; then
  for t in "$@"; do
    case $t in */*) tests+=("$t") ;; *) tests+=("$here/${t%.sh}.sh") ;; esac
    # Only a test_*.sh is a test: the libraries beside them would run and "pass" having checked nothing.
    case ${tests[-1]##*/} in test_*.sh) ;; *) false ;; esac && [ -f "${tests[-1]}" ] ||
      { echo "e2e: there is no end-to-end test ${tests[-1]}" >&2; echo "0 passed, 1 failed"; exit 1; }
  done
else
  for t in "$here"/test_*.sh; do [ -e "$t" ] && tests+=("$t"); done
fi
# A run that would run nothing (no test_*.sh here) fails: it would pass having checked nothing.
[ ${#tests[@]} -gt 0 ] || { echo "e2e: no end-to-end test to run in $here" >&2; echo "0 passed, 1 failed"; exit 1; }
jobs=${E2E_JOBS:-$(( ($(nproc) + 1) / 2 ))}
[ "$jobs" -ge 1 ] || jobs=1

if [ $# -eq 0 ]; then rm -rf "$output"; fi
mkdir -p "$output"
# Everything the run keeps for a while, each test's servers' and home's folder among it, lies in
# one folder of its own, removed at the end.
# A relative TMPDIR would name another folder once a test has changed its directory.
case ${TMPDIR:-/tmp} in /*) ;; *) export TMPDIR=$PWD/$TMPDIR ;; esac
E2E_RUN_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e.XXXXXX")
export E2E_RUN_TMP
results=$E2E_RUN_TMP/results
# The tests' own X clients, built once for the whole run (lib.sh's helper).
export E2E_HELPERS=$E2E_RUN_TMP/helpers
mkdir "$results" "$E2E_HELPERS"
# Each process of the run carries this mark, a token of the run's own; the run, however it
# ends, ends them all by it. A signal that comes during that clean-up is ignored: it would end
# the script before its folder is removed.
VANTREL_E2E_RUN=$(new_mark) || { rm -rf "$E2E_RUN_TMP"; exit 1; }
export VANTREL_E2E_RUN
trap 'trap "" INT TERM HUP; end_marked "VANTREL_E2E_RUN=$VANTREL_E2E_RUN"; rm -rf "$E2E_RUN_TMP"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

i=0
for t in "${tests[@]}"; do
  i=$((i + 1))
  printf '%s\0%s\0' "$t" "$results/$(printf '%03d' $i)"
done | xargs -0 -n 2 -P "$jobs" bash "$0" --one >/dev/null 2>&1 &
wait $!

passed=0 failed=0
for r in "$results"/*; do
  [ -e "$r" ] || continue
  cat "$r"
  if head -n 1 "$r" | grep -q '^PASS'; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
missing=$(( ${#tests[@]} - passed - failed ))
[ $missing -gt 0 ] && { echo "e2e: $missing test(s) left no result" >&2; failed=$((failed + missing)); }
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
