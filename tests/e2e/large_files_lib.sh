# Files far larger than any picture, and a program with a bounded memory, for the tests that
# source this after lib.sh.
# shellcheck shell=bash

# program_with_memory_limit KIB: the program from now on runs with its address space bounded to
# KIB kibibytes (ulimit -v, in the program's own process only: the machine's memory is not
# touched). The wrapper hands its process to the program, so app_pid is the program's.
program_with_memory_limit() {
  local wrapper="$E2E_OUTPUT/vantrel-memory-limit"
  printf '#!/bin/sh\nulimit -v %s || exit 125\nexec "%s" "$@"\n' "$1" "$VANTREL_BIN" >"$wrapper"
  chmod +x "$wrapper"
  VANTREL_BIN=$wrapper
}

# memory_kib PID FIELD: the field of /proc/PID/status given (VmHWM, VmPeak, VmSize) in KiB.
memory_kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null; }

# dialog_besides DIED WINDOW...: waits up to 60 s for a dialog of the program that is none of the
# windows given and sets dialog to it; fails with DIED when the program ends
# meanwhile (its last words are in vantrel.out), and when no dialog comes.
dialog_besides() {
  local died=$1
  shift
  app_running || fail "$died"
  wait_new_dialog "$(printf '%s\n' "$@")" "$died" 60 ||
    fail "no dialog came within 60 s ($died)"
}
