# A picture cut short by another program while the program reads it, for the tests that source
# this after lib.sh: the program runs with cut_while_read.c preloaded, which holds its picture
# reader on its first read of the file $cut_file, and cut_when_read cuts the file meanwhile
# from this shell, as a download started again or an editor saving would.
# shellcheck shell=bash

cut_shim=$(helper cut_while_read -shared -fPIC -ldl)
cut_signals="$E2E_OUTPUT/cut-signals"
rm -rf "$cut_signals"
mkdir -p "$cut_signals"
cut_file=''

# program_with_cut FILE: the program from now on runs with the stop in its reader on FILE.
program_with_cut() {
  cut_file=$1
  local wrapper="$E2E_OUTPUT/vantrel-cut-while-read" preload
  mapfile -t preload < <(preloading "$cut_shim")
  printf '#!/bin/sh\nexec env "%s" "%s" VANTREL_CUT_FILE="%s" VANTREL_CUT_SIGNALS="%s" "%s" "$@"\n' \
    "${preload[@]}" "$cut_file" "$cut_signals" "$VANTREL_BIN" >"$wrapper"
  chmod +x "$wrapper"
  VANTREL_BIN=$wrapper
}

# cut_when_read N BYTES: waits up to 60 s for the program's reader to reach the file for the Nth
# time, cuts the file to its first BYTES bytes, and lets the reader go on.
cut_when_read() {
  wait_for 60 test -e "$cut_signals/reading.$1" || fail "the program did not read $(basename "$cut_file") (stop $1)"
  note "the reader holds $(basename "$cut_file") ($(stat -c %s "$cut_file") bytes): cut to $2 bytes"
  truncate -s "$2" "$cut_file"
  : >"$cut_signals/cut.$1"
}
