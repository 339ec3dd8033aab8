#!/usr/bin/env bash
# scripts/run.sh from a terminal without a desktop session whose XDG_RUNTIME_DIR names a folder
# that the toolkit will not use (one that others may read and enter, or only enter, one of another
# user, a file, a link even to a usable folder): the program gets a private runtime folder of its own, nothing on the terminal
# complains of the runtime folder, the one named is left as it was, and the private one goes with
# the session. A usable folder (this user's, mode 0700, the sticky bit aside) is the program's as
# it is, and stays after it.
# shellcheck source=lib.sh
source "$E2E_LIB"
here=$(dirname "$E2E_LIB")
# shellcheck source=palette_lib.sh
source "$here/palette_lib.sh"
# shellcheck source=run_script_lib.sh
source "$here/run_script_lib.sh"

base=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-runtime-test.XXXXXX")
cleanup() {
  stop_run
  rm -rf "$base"
}
trap cleanup EXIT

# Name | what XDG_RUNTIME_DIR names | whether the program may use it.
cases=(
  'open|a folder of this user, mode 0755|no'
  'enterable|a folder of this user, mode 0711|no'
  'other-owner|a folder of another user, mode 0700|no'
  'file|a file|no'
  'link|a link to a folder of this user, mode 0700|no'
  'private|a folder of this user, mode 0700|yes'
  'sticky|a folder of this user, mode 1700|yes'
)

# Makes what the case names at the path given.
make_runtime() {
  case $1 in
    open) mkdir "$2" && chmod 755 "$2" ;;
    enterable) mkdir "$2" && chmod 711 "$2" ;;
    sticky) mkdir "$2" && chmod 1700 "$2" ;;
    other-owner) mkdir "$2" && chmod 700 "$2" && chown 65534:65534 "$2" ;;
    file) : >"$2" && chmod 600 "$2" ;;
    link) mkdir "$2.target" && chmod 700 "$2.target" && ln -s "$2.target" "$2" ;;
    private) mkdir "$2" && chmod 700 "$2" ;;
  esac
}
described() { stat -c '%F, mode %a, owner %u' "$1"; }

faults=()
for entry in "${cases[@]}"; do
  IFS='|' read -r name what usable <<<"$entry"
  given="$base/$name"
  make_runtime "$name" "$given"
  was=$(described "$given")
  # Each run starts from a fresh home, as the first start of a new user does.
  export HOME="$base/home-$name" XDG_CONFIG_HOME="$base/config-$name"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME"
  run_runtime=$given
  start_run "$name"
  runtime=$(tr '\0' '\n' <"/proc/$app_pid/environ" | sed -n 's/^XDG_RUNTIME_DIR=//p')
  note "$what: the program's runtime folder is ${runtime:-none}"
  if [ "$usable" = yes ]; then
    [ "$runtime" = "$given" ] || faults+=("with $what the program was given ${runtime:-none}, not that folder")
  elif [ "$runtime" = "$given" ] || [ -z "$runtime" ]; then
    faults+=("with $what the program was given ${runtime:-no runtime folder}, not a private one")
  else
    [ "$(stat -c '%F %a %u' "$runtime")" = "directory 700 $(id -u)" ] ||
      faults+=("with $what the private runtime folder $runtime is $(described "$runtime")")
  fi

  activate "$palette"
  # The program quits on the key's press, and run.sh then ends its screen, maybe before xdotool
  # has sent the releases on a loaded machine: xdotool then dies of the lost connection. That is
  # the screen's end, not a fault; wait_run checks that the program and run.sh ended well.
  xdotool key ctrl+q 2>"$E2E_OUTPUT/quit-key-$name.err" || note "xdotool lost the screen as the program quit ($(head -c 200 "$E2E_OUTPUT/quit-key-$name.err"))"
  wait_run "Ctrl+Q"
  [ "$run_status" = 0 ] || faults+=("with $what run.sh ended with status $run_status after Ctrl+Q")
  if grep -Ei 'runtime (dir|folder)|XDG_RUNTIME_DIR' "$E2E_OUTPUT/run-$name.out" "$E2E_OUTPUT/run-$name.err"; then
    faults+=("with $what the terminal shows a warning about the runtime folder")
  fi
  [ -e "$given" ] && [ "$(described "$given")" = "$was" ] ||
    faults+=("$what was changed: now $(described "$given" 2>/dev/null || echo gone), was $was")
  if [ "$usable" = no ] && [ -n "$runtime" ] && [ "$runtime" != "$given" ] && [ -e "$runtime" ]; then
    faults+=("with $what the private runtime folder $runtime is left behind")
  fi
done

[ ${#faults[@]} = 0 ] || fail "$(printf '%s; ' "${faults[@]}")"
note "each unusable runtime folder gave way to a private one, with no warning on the terminal"
exit 0
