# Helpers for the tests of scripts/run.sh itself, started as a user starts it from a terminal;
# sourced after lib.sh. run.sh makes its own private screen, and the test then works on that one.
# shellcheck shell=bash

root=$(cd "$(dirname "$E2E_LIB")/../.." && pwd)
run_pid='' server=''

# Stops what is left of this test's: the program, then run.sh, which then stops its private
# server and bus; the server is stopped here too should run.sh not have done it.
stop_run() {
  ! ours "$app_pid" || kill -KILL "$app_pid" 2>/dev/null || true
  if [ -n "$run_pid" ]; then
    for _ in $(seq 50); do ours "$run_pid" || break; sleep 0.1; done
  fi
  stop_ours "$run_pid" "$server"
  app_pid='' run_pid='' server=''
}
# What the processes of run.sh were doing, and the private screen's own logs, for a failure.
keep_evidence() {
  ps -o pid,pgid,sid,stat,wchan:32,etime,args -g "$run_pid" >"$E2E_OUTPUT/run-$1.ps" 2>&1 || true
  if [ -n "$app_pid" ]; then
    tr '\0' '\n' <"/proc/$app_pid/environ" | grep -E '^(DISPLAY|DBUS|XDG|HOME)' >"$E2E_OUTPUT/run-$1.env" 2>&1 || true
    xwininfo -root -tree >"$E2E_OUTPUT/run-$1.tree" 2>&1 || true
    ls -la /proc/"$app_pid"/fd >"$E2E_OUTPUT/run-$1.fds" 2>&1 || true
  fi
  if [ -n "$app_pid" ] && command -v gdb >/dev/null; then
    timeout 60 gdb -p "$app_pid" -batch -ex 'thread apply all bt' >"$E2E_OUTPUT/run-$1.stacks" 2>&1 || true
  fi
  local logs
  logs=$(sed -n 's/.*messages go to \(.*\)\.$/\1/p' "$E2E_OUTPUT/run-$1.err" | head -n 1)
  [ -n "$logs" ] && cp -r "$logs" "$E2E_OUTPUT/screen-logs-$1" 2>/dev/null || true
}
trap stop_run EXIT

# Starts run.sh in a process group of its own, as a terminal would, and sets DISPLAY to its
# private screen, app_pid to the program and server to the X server. The terminal is one without
# a desktop session: no display, and no runtime folder unless run_runtime names one. Its output
# goes to run-NAME.out and .err.
run_runtime=''
start_run() {
  local runtime_env=(-u XDG_RUNTIME_DIR)
  [ -z "$run_runtime" ] || runtime_env=("XDG_RUNTIME_DIR=$run_runtime")
  # Emptied here, not by the started shell's own redirection, which may come after the first look
  # at them: an earlier run's lines would name an earlier screen.
  : >"$E2E_OUTPUT/run-$1.out"
  : >"$E2E_OUTPUT/run-$1.err"
  env -u DISPLAY "${runtime_env[@]}" VANTREL_BIN="$VANTREL_BIN" setsid bash "$root/scripts/run.sh" \
    >"$E2E_OUTPUT/run-$1.out" 2>"$E2E_OUTPUT/run-$1.err" &
  run_pid=$!
  # The whole line: a line read while it is still being written names no display yet.
  wait_for 30 grep -q 'DISPLAY=:[0-9]*\.' "$E2E_OUTPUT/run-$1.err" || fail "run.sh started no private screen"
  local display
  display=$(sed -n 's/.*DISPLAY=\(:[0-9]*\)\..*/\1/p' "$E2E_OUTPUT/run-$1.err" | head -n 1)
  [ -n "$display" ] || fail "run.sh names no display"
  export DISPLAY=$display
  note "run.sh ($run_pid) uses DISPLAY=$DISPLAY"
  app_pid='' server=''
  for _ in $(seq 150); do
    app_pid=$(pgrep -P "$run_pid" -x vantrel || true)
    [ -n "$app_pid" ] && break
    sleep 0.2
  done
  [ -n "$app_pid" ] || fail "run.sh started no program"
  server=$(pgrep -P "$run_pid" -x Xvfb) || fail "run.sh started no X server"
  palette=$(wait_window "Vantrel" 60) || { keep_evidence "$1"; fail "no palette on the private screen"; }
  local info
  info=$(other_window "$palette")
  if [ -n "$info" ]; then
    xdotool windowactivate --sync "$info" 2>/dev/null || true
    xdotool key Return
    wait_for 30 gone "$info" || fail "the start-up's window did not close"
  fi
}

run_running() { ours "$run_pid"; }
# Waits for run.sh to end and sets run_status to its status, which is the program's.
wait_run() {
  for _ in $(seq 150); do run_running || break; sleep 0.2; done
  ! run_running || fail "run.sh still runs 30 s after $1"
  run_status=0
  wait "$run_pid" || run_status=$?
  run_pid=''
}
