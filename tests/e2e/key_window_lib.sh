# The key-code window's right part seen through screenshots, for the tests that source this after
# lib.sh once keywin is the window's id: a key is struck and the test waits for what the window
# shows, not for a fixed time.
# shellcheck shell=bash

# The right part of the window: the text area and the code, not the name of the key held
# (the composing letter may still be down while its character is shown).
shot() { /usr/bin/import -window "$keywin" -crop 120x200+135+0 +repage "$E2E_OUTPUT/$1.png"; }
same() { [ "$(compare -metric AE "$E2E_OUTPUT/$1.png" "$E2E_OUTPUT/$2.png" null: 2>&1)" = 0 ]; }

# look_until NAME CHECK...: takes the shot NAME again until the check holds, for up to 30 s.
look_until() {
  local name=$1
  shift
  local end=$(($EPOCHSECONDS + 30))
  while [ "$EPOCHSECONDS" -lt "$end" ]; do
    shot "$name"
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
# The shot NAME differs from the shot FROM, and a shot taken again shows the same.
settled_apart() {
  local from=$1 name=$2
  same "$from" "$name" && return 1
  cp "$E2E_OUTPUT/$name.png" "$E2E_OUTPUT/$name-first.png"
  shot "$name"
  same "$name-first" "$name"
}

# Strikes a key (xdotool key's words), then waits for the window to show something other than
# what it showed (as the shot FROM) and to stay so; keeps it as the shot NAME.
strike() {
  # shellcheck disable=SC2086
  xdotool key $1
  look_until "$3" settled_apart "$2" "$3"
}
# Strikes a key (xdotool key's words) and waits for the window to show exactly the shot
# EXPECTED; keeps what it shows as the shot NAME.
strike_to() {
  # shellcheck disable=SC2086
  xdotool key $1
  look_until "$3" same "$2" "$3"
}
