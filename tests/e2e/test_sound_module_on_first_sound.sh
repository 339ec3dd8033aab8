#!/usr/bin/env bash
# The audio stack (Qt Multimedia, PulseAudio, the decoders) is loaded with the sound module on the
# first sound, not at every start. Without its module beside it, the program goes on silent and
# says so once on standard error.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

loaded() { grep -q -- "$1" "/proc/$app_pid/maps"; }
told() { grep -c 'sounds are off' "$E2E_OUTPUT/vantrel.out" || true; }

# Clicks the size read-out, which copies it and plays its sound, until CONDITION holds: the
# palette may take a click soon after it became active for the one that activated it.
click_size_until() {
  for _ in 1 2 3; do
    click_palette $SIZE_AT
    wait_for 5 "$@" && return 0
  done
  return 1
}

start_to_palette
for lib in libQt6Multimedia libpulse vantrel-sound; do
  if loaded "$lib"; then fail "$lib is loaded before any sound"; fi
done
click_size_until loaded /vantrel-sound.so || fail "the sound module was not loaded by a click on the size read-out"
loaded libQt6Multimedia || fail "Qt Multimedia did not come with the sound module"
[ "$(told)" = 0 ] || fail "the program says its sounds are off: $(grep 'sounds are off' "$E2E_OUTPUT/vantrel.out")"
cp "$E2E_OUTPUT/vantrel.out" "$E2E_OUTPUT/vantrel-with-module.out"
quit_from_palette "after a sound"

# The program alone in a folder of its own.
alone="$HOME/alone"
mkdir -p "$alone"
cp "$VANTREL_BIN" "$alone/vantrel"
VANTREL_BIN="$alone/vantrel"
start_to_palette
some_told() { [ "$(told)" != 0 ]; }
click_size_until some_told || fail "nothing on standard error says that the sounds are off"
grep 'sounds are off' "$E2E_OUTPUT/vantrel.out" | grep -qF "$alone/vantrel-sound.so" ||
  fail "the line on standard error does not name the module: $(grep 'sounds are off' "$E2E_OUTPUT/vantrel.out")"
# Another sound, handled before the quit that follows it.
click_palette $SIZE_AT
if loaded libQt6Multimedia; then fail "Qt Multimedia is loaded without the sound module"; fi
quit_from_palette "without its sound module"
[ "$(told)" = 1 ] || fail "the sounds being off is told $(told) times"
exit 0
