#!/usr/bin/env bash
# The shutter click of the screenshot command where a sound server plays into an output: it is
# voiced with the sound on and not with -x, and the capture is written either way. The server
# is a private PulseAudio with a null sink whose monitor is recorded.
# shellcheck source=lib.sh
source "$E2E_LIB"

# shellcheck source=screencapture_lib.sh
source "$(dirname "$E2E_LIB")/screencapture_lib.sh"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

server_pid='' recorder_pid=''
stop_sound() {
  local pid
  for pid in $recorder_pid $server_pid; do stop_ours "$pid"; done
}
trap stop_sound EXIT
pulseaudio --daemonize=no --exit-idle-time=-1 -n --load=module-null-sink \
  --load=module-native-protocol-unix >"$E2E_OUTPUT/pulseaudio.log" 2>&1 &
server_pid=$!
wait_for 30 test -S "$XDG_RUNTIME_DIR/pulse/native" || fail "the sound server did not start"

# The loudest sample the null sink played while the command ran, from a recording of its monitor.
loudest_while() {
  local recording="$E2E_OUTPUT/$1.raw"
  shift
  parecord --device=null.monitor --raw --format=s16le --channels=1 --rate=44100 "$recording" &
  recorder_pid=$!
  sleep 0.5
  "$@" || fail "$* ended with $?"
  # The click lasts a few hundredths of a second; the server's null sink plays in long blocks.
  sleep 2.5
  stop_ours "$recorder_pid"
  recorder_pid=''
  od -An -v -td2 -w2 "$recording" | awk 'BEGIN { m = 0 } { v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m }'
}

note "with -x: nothing is voiced"
quiet=$(loudest_while silent "$tool" -x "$out/silent.png")
note "loudest sample $quiet"
[ "$quiet" -lt 100 ] || fail "screencapture -x voiced a sound (loudest sample $quiet)"
[ -s "$out/silent.png" ] || fail "screencapture -x wrote no capture"

note "with the sound on: the click is voiced and the capture written"
loud=$(loudest_while click "$tool" "$out/click.png")
note "loudest sample $loud"
[ "$loud" -ge 1000 ] || fail "no shutter click was voiced (loudest sample $loud)"
[ -s "$out/click.png" ] || fail "screencapture with the sound wrote no capture"
[ "$(find "$out" -mindepth 1 | wc -l)" = 2 ] || fail "files left beside the captures: $(ls -A "$out")"
exit 0
