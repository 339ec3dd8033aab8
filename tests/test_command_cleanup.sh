#!/usr/bin/env bash
# Checks that the test command (scripts/test.sh) cleans up after itself: ended by SIGTERM to the
# script alone (not its process group) in each of its stages, and run whole, it leaves no process
# running and nothing in TMPDIR, and an interrupted run still says what failed. Every run here
# has a TMPDIR with a space in it, and the whole run must pass there.
#
# Not a stage of the test command (it runs the test command itself); run it by hand from the
# top of a checkout whose build folder has been built once (scripts/test.sh or scripts/build.sh):
#   tests/test_command_cleanup.sh [STAGE...]
# STAGE is one of: packages layout program-build test-build unit-tests end-to-end background
# whole processes odd-tmpdir at-end (all of them by default). Each run is a quick one (a few named tests, the sanitizers and
# the fuzz targets only where their stage is the one under test); the builds get something to do
# by a touch of one of their files. JOBS as for the test command (default 2). Every run is
# given a desktop's session bus and session manager, which none of its processes may carry.
# Exits non-zero when a check fails; says which.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/processes.sh
source "$root/scripts/processes.sh"
export JOBS=${JOBS:-2}

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(packages layout program-build test-build unit-tests end-to-end background whole processes odd-tmpdir at-end)

check_tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel cleanup check.XXXXXX")
mark=VANTREL_CLEANUP_CHECK=$(new_mark) || exit 1
trap 'trap "" INT TERM HUP; end_marked "$mark"; rm -rf "$check_tmp"' EXIT
desktop_bus=unix:path=$check_tmp/desktop-bus desktop_session=local/desktop:$check_tmp/desktop-ice
failed=()

# True when, for each of the extended regular expressions given (separated by "&&"), a process
# of the run (one that carries this check's mark) runs with a command line that matches it.
running() { # patterns
  local pid args pattern all=()
  for pid in $(marked_processes "$mark"); do
    args=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") || continue
    all+=("$args")
  done
  local IFS=$'\n'
  for pattern in ${1//&&/$'\n'}; do
    for args in "${all[@]}"; do [[ $args =~ $pattern ]] && continue 2; done
    return 1
  done
  return 0
}

# The processes of the run that carry the desktop's session bus or session manager. The script
# and its subshells are passed over: a process's environment as the kernel shows it is the one it
# was started with, before the script unset them.
desktop_carriers() {
  local p args
  for p in $(marked_processes "$mark"); do
    args=$(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline") || continue
    [ "$args" != "bash $root/scripts/test.sh " ] || continue
    carries "$p" "DBUS_SESSION_BUS_ADDRESS=$desktop_bus" || carries "$p" "SESSION_MANAGER=$desktop_session" ||
      continue
    echo "$p ($(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline" | cut -c1-80))"
  done
}

# One run of the test command in a TMPDIR of its own with a space in it (TMPDIR_NAME, below the
# check's folder, gives another name). With a pattern, the script alone gets SIGTERM once a
# process of the run matches it, or, for log:REGEX, once a line of its output does.
check() { # name, pattern ('' for a run left whole), environment...
  local name=$1 pattern=$2
  shift 2
  local tmp="$check_tmp/${TMPDIR_NAME:-$name tmp}" log="$check_tmp/$name.log" pid status=0 end started ended
  mkdir "$tmp"
  echo "== $name"
  env "$mark" TMPDIR="$tmp" VANTREL_SANITIZERS=0 VANTREL_FUZZ=0 VANTREL_CTEST_REGEX=ProcessMatch \
    VANTREL_E2E_TESTS=test_magnifier_wrapper_quit DBUS_SESSION_BUS_ADDRESS="$desktop_bus" \
    SESSION_MANAGER="$desktop_session" "$@" bash "$root/scripts/test.sh" >"$log" 2>&1 &
  pid=$!
  if [ -n "$pattern" ]; then
    end=$((SECONDS + 600))
    until if [[ $pattern == log:* ]]; then grep -qE -- "${pattern#log:}" "$log"; else running "$pattern"; fi; do
      if ! own_child "$pid" || [ "$SECONDS" -ge "$end" ]; then
        echo "   the stage ($pattern) was not seen running"
        failed+=("$name: the stage was not seen running (see $log)")
        wait "$pid"
        return
      fi
      sleep 0.02
    done
    # The token pool's descriptor (8) stays with the script: no process that it started inherits
    # it (the builds' launcher opens the pool by its name, for as long as it holds a token).
    local holders='' p
    for p in $(marked_processes "$mark"); do
      [ "$p" != "$pid" ] || continue
      [[ $(readlink "/proc/$p/fd/8" 2>/dev/null) == */tokens ]] &&
        holders+=" $p ($(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | cut -c1-80))"
    done
    [ -z "$holders" ] || failed+=("$name: processes of the run hold the token pool open:$holders")
    local carriers
    carriers=$(desktop_carriers | tr '\n' ';')
    [ -z "$carriers" ] || failed+=("$name: processes of the run carry the desktop's session bus or manager: $carriers")
    started=$SECONDS
    # The run may have ended meanwhile (at-end): its id is then no longer this shell's to signal.
    ! own_child "$pid" || kill -TERM "$pid"
  fi
  wait "$pid" || status=$?
  ended=$SECONDS
  local left files
  left=$(marked_processes "$mark" | while read -r p; do ps -o pid=,args= -p "$p"; done)
  files=$(find "$tmp" -mindepth 1 | head -n 20)
  echo "   status $status${pattern:+, $((ended - started)) s after SIGTERM}; processes left: ${left:-none}; left in TMPDIR: ${files:-nothing}"
  if [[ $pattern == log:* ]]; then
    : # A signal once the run has told its end: its status is the run's or SIGTERM's, as it came.
  elif [ -n "$pattern" ]; then
    [ "$status" = 143 ] || failed+=("$name: the test command ended with status $status after SIGTERM, not 143")
    grep -q '^== What failed ==$' "$log" && grep -q '^interrupted by SIGTERM' "$log" ||
      failed+=("$name: the interrupted run did not say what failed (see $log)")
  else
    [ "$status" = 0 ] || failed+=("$name: the whole run failed with status $status (see $log)")
  fi
  [ -z "$left" ] || failed+=("$name: processes left running: $(echo "$left" | tr '\n' ';')")
  [ -z "$files" ] || failed+=("$name: left in TMPDIR: $(echo "$files" | tr '\n' ' ')")
  end_marked "$mark"
  grep '^interrupted\|^== What failed' "$log" | sed 's/^/   /'
}

# scripts/processes.sh on its own: its helpers end what they should and nothing else.
check_processes() {
  echo "== processes"
  local child token odd
  sleep 60 &
  child=$!
  end_children
  wait "$child" 2>/dev/null
  ! own_child "$child" || { failed+=("processes: end_children left its child $child"); kill "$child"; }
  token=$(new_mark)
  [[ $token =~ ^[0-9a-f]{32}$ ]] && [ "$token" != "$(new_mark)" ] ||
    failed+=("processes: new_mark made \"$token\", not a fresh token of 32 hex digits")
  # A mark with a newline is found whole, and only whole.
  odd=VANTREL_CLEANUP_ODD=$'a\nb'
  env "$mark" "$odd" sleep 60 &
  child=$!
  env "$mark" VANTREL_CLEANUP_ODD=a sleep 60 &
  local other=$!
  until marked "$child" "$odd" && marked "$other" VANTREL_CLEANUP_ODD=a; do sleep 0.02; done
  [ "$(marked_processes "$odd")" = "$child" ] ||
    failed+=("processes: a mark with a newline found [$(marked_processes "$odd" | tr '\n' ' ')], not $child alone")
  end_marked "$odd" 1
  ! marked "$child" "$odd" || failed+=("processes: end_marked left the process $child with a mark that holds a newline")
  marked "$other" VANTREL_CLEANUP_ODD=a || failed+=("processes: end_marked of a mark ended another mark's process")
  end_marked "$mark" 1
}

for stage in "${stages[@]}"; do
  case $stage in
    packages) check packages 'scripts/deps\.sh' ;;
    layout) check layout '^clang-format' ;;
    program-build)
      touch "$root/src/main.cpp"
      check program-build 'scripts/build\.sh vantrel_programs&&ninja' ;;
    test-build)
      touch "$root/tests/unit/platform/process_match_test.cpp"
      check test-build 'scripts/build\.sh $&&ninja' ;;
    unit-tests)
      check unit-tests '/unit_shared .*8K' VANTREL_CTEST_REGEX='ProcessMatch|Flips8KCapture|Turns8KCapture' ;;
    end-to-end) check end-to-end '/fake-magnifier 600' ;;
    background) check background 'scripts/fuzz\.sh' VANTREL_SANITIZERS=1 VANTREL_FUZZ=1 ;;
    whole) check whole '' ;;
    # A TMPDIR with a quote and a newline: the run still ends what it started, by its mark.
    odd-tmpdir) TMPDIR_NAME=$'odd q\'x\nnl tmp' check odd-tmpdir 'Xvfb -displayfd' VANTREL_E2E_TESTS=test_palette_swatch_click ;;
    # SIGTERM while the run cleans up at its end: its folder still goes.
    at-end) check at-end 'log:^== All stages' VANTREL_E2E_TESTS=test_palette_swatch_click ;;
    processes) check_processes ;;
    *) echo "no stage $stage"; exit 2 ;;
  esac
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "== Failed checks =="
  printf '%s\n' "${failed[@]}"
  exit 1
fi
echo "== Every run cleaned up after itself"
