# The key-code window's right part seen through screenshots, for the tests that source this after
# lib.sh once keywin is the window's id: a key is struck and the test waits for what the window
# shows, not for a fixed time.
# shellcheck shell=bash

# The right part of the window: the text area and the code, not the name of the key held
# (the composing letter may still be down while its character is shown).
shot() { /usr/bin/import -window "$keywin" -crop 120x200+135+0 +repage "$E2E_OUTPUT/$1.png"; }
same() { [ "$(compare -metric AE "$E2E_OUTPUT/$1.png" "$E2E_OUTPUT/$2.png" null: 2>&1)" = 0 ]; }

# Strikes a key (xdotool key's words), then waits up to 30 s for the window to show something
# other than what it showed (as the shot FROM) and to stay so; keeps it as the shot NAME.
strike() {
  local key=$1 from=$2 name=$3
  # shellcheck disable=SC2086
  xdotool key $key
  local end=$(($(date +%s) + 30))
  while [ "$(date +%s)" -lt "$end" ]; do
    shot "$name"
    if ! same "$from" "$name"; then
      cp "$E2E_OUTPUT/$name.png" "$E2E_OUTPUT/$name-first.png"
      shot "$name"
      same "$name-first" "$name" && return 0
    fi
    sleep 0.2
  done
  return 1
}
# Strikes a key (xdotool key's words) and waits up to 30 s for the window to show exactly the
# shot EXPECTED; keeps what it shows as the shot NAME.
strike_to() {
  local key=$1 expected=$2 name=$3
  # shellcheck disable=SC2086
  xdotool key $key
  local end=$(($(date +%s) + 30))
  while [ "$(date +%s)" -lt "$end" ]; do
    shot "$name"
    same "$expected" "$name" && return 0
    sleep 0.2
  done
  return 1
}
