# The session manager of scripted_session_manager.c, told each step by the test, for the tests
# that source this after lib.sh and quit_lib.sh. The program joins it as client 0.
# shellcheck shell=bash

scripted_manager=$(helper scripted_session_manager -lSM -lICE)
scripted_pid=''
scripted_out=''
scripted_fifo=''

start_scripted_manager() {
  scripted_fifo="$E2E_OUTPUT/scripted-$SECONDS-$RANDOM.fifo"
  scripted_out="${scripted_fifo%.fifo}.out"
  mkfifo "$scripted_fifo"
  "$scripted_manager" "$scripted_fifo" >"$scripted_out" 2>&1 &
  scripted_pid=$!
  wait_for 30 grep -q '^SESSION_MANAGER=' "$scripted_out" || fail "the session manager did not start"
  SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$scripted_out")
  export SESSION_MANAGER
}
stop_scripted_manager() {
  stop_ours "$scripted_pid"
  scripted_pid=''
}
# tell_manager WORDS: one step (see scripted_session_manager.c).
tell_manager() {
  echo "$*" >"$scripted_fifo"
  note "the session manager sends: $*"
}
# scripted_heard LINE [N]: the manager heard the line at least N times (once by default).
scripted_heard() { [ "$(grep -cx -- "$1" "$scripted_out" || true)" -ge "${2:-1}" ]; }
scripted_log() { grep -v '^SESSION_MANAGER=' "$scripted_out" | tr '\n' '|'; }
wait_scripted_heard() {
  wait_for 30 scripted_heard "$@" || fail "the session manager never heard \"$1\": $(scripted_log)"
}
scripted_no_protocol_error() {
  ! grep -Eq 'sm-error|ice-error' "$scripted_out" || fail "protocol errors: $(scripted_log)"
}
