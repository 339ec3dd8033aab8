# Quits asked from outside the program (the quit signals, the end of the session under the
# tests' own session manager) in the states the program can be in, for the tests that source
# this after lib.sh: the ways of quitting, the states and their set-ups, and the checks that the
# program ended in time with what could be written written. A case is "STATE WAY": see
# run_quit_case.
# shellcheck shell=bash
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
readonly QUIT_DEADLINE=30 # seconds from the quit to the program's end, on a loaded machine
readonly COLOUR_BUTTON_AT='112 61' # PushButtSelColRect, the shape's colour
readonly PREFS_CONTENT_HEIGHT=305

session_manager=$(helper session_manager -lSM -lICE)
manager_pid=''
manager_out=''

stop_all() {
  stop_ours "$manager_pid"
  stop_app
}

# start_manager ask|noask: the session manager that the next start joins.
start_manager() {
  manager_out="$E2E_OUTPUT/manager-$1-$SECONDS-$RANDOM.out"
  "$session_manager" "$1" >"$manager_out" 2>&1 &
  manager_pid=$!
  wait_for 30 grep -q '^SESSION_MANAGER=' "$manager_out" || fail "the session manager did not start"
  SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$manager_out")
  export SESSION_MANAGER
}
# The manager goes away as a crashed one does (SIGKILL): it removes nothing, and its socket's
# file (in libICE's /tmp/.ICE-unix, whatever TMPDIR says) is removed here.
kill_manager() {
  signal_ours KILL "$manager_pid"
  wait "$manager_pid" 2>/dev/null || true
  manager_pid=''
  local socket
  socket=$(tr , '\n' <<<"$SESSION_MANAGER" | sed -n 's|^unix/[^:]*:||p')
  [ -z "$socket" ] || rm -f -- "$socket"
}
manager_said() { grep -qx "$1" "$manager_out"; }
joined() { wait_for 30 manager_said registered || fail "the program did not join the session"; }
stop_manager() {
  stop_ours "$manager_pid"
  manager_pid=''
  unset SESSION_MANAGER
}

colon_path() { echo "/$(echo "$1" | tr / :):"; }

# The settings of an earlier run, with no reminder to show; the capture folder given (the home
# folder by default), and the sed expression given applied.
earlier_settings() {
  mkdir -p "$XDG_CONFIG_HOME"
  sed "${2:-}" >"$prefs" <<TXT
Date Launch :@: 2020-01-01 10:00:00
Deja Envoye Don 01 :@: True
Afficher HelpTag :@: True
Auto Check Update :@: False
Chemin DossImgCapt :@: $(colon_path "${1:-$HOME}")
Fenetre WinMain :@: 100,120
BevButt Front :@: False
Couleur WT_Rect :@: &c7F007F00
TXT
}

# Root writes in any folder whatever its permissions: for root a folder is made read-only by a
# read-only mount in the program's own mount namespace, for anyone else by chmod.
as_root=false
[ "$(id -u)" = 0 ] && as_root=true
real_bin=$VANTREL_BIN
# Folders made read-only before the program starts (ids of the next start_own).
read_only_at_start=()
own_mounts_bin="$E2E_OUTPUT/vantrel-own-mounts"
# A word quoted for sh, whatever it holds (a quote of its own among it).
sh_quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
own_mounts_program() {
  {
    echo '#!/bin/sh'
    echo 'set -e'
    for d in "${read_only_at_start[@]}"; do
      if $as_root; then echo "mount --bind -o ro $(sh_quoted "$d") $(sh_quoted "$d")"; fi
    done
    echo "exec $(sh_quoted "$real_bin") \"\$@\""
  } >"$own_mounts_bin.inner"
  if $as_root; then
    printf '#!/bin/sh\nexec unshare -m --propagation private -- sh "%s" "$@"\n' "$own_mounts_bin.inner" >"$own_mounts_bin"
  else
    printf '#!/bin/sh\nexec sh "%s" "$@"\n' "$own_mounts_bin.inner" >"$own_mounts_bin"
    for d in "${read_only_at_start[@]}"; do chmod a-w "$d"; done
  fi
  chmod +x "$own_mounts_bin"
  VANTREL_BIN=$own_mounts_bin
}
# read_only_now DIR: the running program can no longer write in DIR.
read_only_now() {
  if $as_root; then
    # By a kept id: it must still name the program, or the mount would land in another's namespace.
    ours "$app_pid" || fail "the program no longer runs to have $1 made read-only"
    nsenter -t "$app_pid" -m mount --bind -o ro "$1" "$1" || fail "cannot mount $1 read-only for the program"
  else
    chmod a-w "$1"
  fi
}
writable_again() { $as_root || chmod -R u+w "$@" 2>/dev/null || true; }

# Starts the program with the mounts asked for (always in its own mount namespace, so that a
# folder can be made read-only later) and waits for the palette.
start_own() {
  $as_root && { unshare -m --propagation private true 2>/dev/null || fail "root without mount namespaces"; }
  own_mounts_program
  start_app
  palette=$(wait_window "Vantrel" 60) || fail "no palette"
  note "palette is window $palette"
}

# The stand-in for the dialog's default answer of the question about an unsaved capture: its
# other button, "Quitter".
answer_quit() {
  activate "$1"
  xdotool key Tab space
}

# The program's first dialog that is not among the windows given.
dialog_besides() {
  local w
  for w in $(app_windows | grep -vxF "$1"); do
    if window_type "$w" | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then echo "$w"; return 0; fi
  done
  return 1
}

# The states, each set up from a fresh start: state_NAME starts the program (joined to the
# session manager when one runs) and brings the state about. Each sets holds_capture when an
# unsaved capture is on screen, and settings_kept when the settings cannot be written.
holds_capture=false
settings_kept=false
capture_saved_in=$HOME # where a capture saved unasked goes
in_the_way=''          # the dialog that the state brought up

ready_own() {
  earlier_settings "${1:-}" "${2:-}"
  start_own
  [ -z "${SESSION_MANAGER:-}" ] || joined
}
# The capture window up and its picture read: what a quit has to keep. Whether it is drawn yet
# does not matter here, and looking (a screenshot at a time until two agree) costs seconds of
# processor time a case on a loaded machine.
with_capture() {
  activate "$palette"
  xdotool key ctrl+z
  wait_capture_window || fail "no capture window after Ctrl+Z"
  note "capture window: $(window_title "$capture")"
  wait_capture_file_taken
  holds_capture=true
}
# Waits for a dialog of the program that is not the palette (or the windows given).
up_dialog() {
  wait_new_dialog "${2:-$palette}" "the program ended before its $1 came up" || fail "no $1 came up"
  note "$1: $dialog ($(window_title "$dialog"))"
  in_the_way=$dialog
}

state_idle() { ready_own; }
state_about() {
  start_app
  wait_window "À propos de Vantrel" 60 >/dev/null || fail "no first-run about window"
  [ -z "${SESSION_MANAGER:-}" ] || joined
}
state_reminder() {
  ready_own "" 's/^Deja Envoye Don 01 .*/Deja Envoye Don 01 :@: False/'
  up_dialog "donation reminder"
}
state_notice() {
  ready_own "$HOME/gone"
  up_dialog "notice about the capture folder"
}
state_colour_dialog() {
  ready_own
  ready_palette
  click_palette $COLOUR_BUTTON_AT
  up_dialog "colour dialog"
}
state_file_dialog() {
  ready_own
  activate "$palette"
  xdotool key ctrl+shift+i
  up_dialog "open dialog"
}
state_folder_chooser() {
  ready_own
  activate "$palette"
  xdotool key alt
  sleep 0.3
  xdotool key Down Down Down Return # File > "Préférences…"
  local pref X Y WIDTH HEIGHT before
  pref=$(wait_window "Préférences…" 30) || fail "the preferences window did not open"
  xdotool windowmove --sync "$pref" 400 300 2>/dev/null || xdotool windowmove "$pref" 400 300
  wait_drawn "$pref" 30 || note "the preferences window is not drawn after 30 s"
  client_area "$pref"
  before=$(app_windows)
  xdotool mousemove $((X + 227)) $((Y + HEIGHT - PREFS_CONTENT_HEIGHT + 30))
  sleep 0.3
  xdotool click 1
  up_dialog "folder chooser" "$before"
}
state_picker() {
  ready_own
  activate "$palette"
  xdotool key ctrl+shift+a
  wait_for 30 picker_shown || fail "Ctrl+Shift+A brought up no picker"
}
state_capture_pending() { ready_own; with_capture; }
state_question() {
  ready_own
  with_capture
  activate "$capture"
  xdotool key ctrl+q
  up_dialog "question about the unsaved capture" "$(printf '%s\n%s\n' "$palette" "$capture")"
}
state_settings_unwritable() {
  read_only_at_start=("$XDG_CONFIG_HOME")
  ready_own
  settings_kept=true
}
state_capture_folder_unwritable() {
  mkdir -p "$HOME/Captures" "$HOME/Desktop"
  ready_own "$HOME/Captures"
  take_capture
  wait_for 60 sh -c '[ -z "$(ls -A "$0")" ]' "$HOME/Captures" || fail "the tool's file stays in the capture folder"
  holds_capture=true
  read_only_now "$HOME/Captures"
  capture_saved_in=$HOME/Desktop
}

# The ways of quitting from outside.
way_TERM() { signal_ours TERM "$app_pid"; }
way_INT() { signal_ours INT "$app_pid"; }
way_HUP() { signal_ours HUP "$app_pid"; }
way_session_noask() {
  signal_ours USR1 "$manager_pid"
  wait_for "$QUIT_DEADLINE" manager_said saved || fail "the program did not answer the session's save request"
}
# With an unsaved capture the program asks about it, over whatever is up; "Quitter" answers.
way_session_ask() {
  local before
  before=$(app_windows)
  signal_ours USR1 "$manager_pid"
  if $holds_capture; then
    wait_for 30 manager_said interact || fail "the program did not ask to talk to the user"
    local end=$(($EPOCHSECONDS + 30)) question='' known
    known=$(printf '%s\n%s\n%s\n' "$before" "$in_the_way" "$capture")
    while [ "$EPOCHSECONDS" -lt "$end" ] && [ -z "$question" ]; do
      question=$(dialog_besides "$known" || true)
      manager_said cancelled && fail "the end of the session was cancelled before the user answered"
      [ -n "$question" ] || sleep 0.2
    done
    [ -n "$question" ] || fail "no question about the unsaved capture at the end of the session"
    answer_quit "$question"
  fi
  wait_for "$QUIT_DEADLINE" manager_said saved || fail "the program did not answer the session's save request"
}

# run_quit_case STATE WAY: a fresh start in the state, the quit, and the checks: the program
# ends within the deadline with status 0, the settings written unless they could not be, and an
# unsaved capture saved unless the user let it go.
run_quit_case() {
  local state=$1 way=$2 started
  note "case: $state, $way"
  find "$XDG_CONFIG_HOME" "$HOME" -mindepth 1 -delete
  holds_capture=false settings_kept=false capture_saved_in=$HOME capture='' in_the_way='' read_only_at_start=()
  case $way in
    session_ask) start_manager ask ;;
    session_noask) start_manager noask ;;
    *) unset SESSION_MANAGER ;;
  esac
  "state_$state"
  screenshot "$state-$way"
  started=$EPOCHSECONDS
  "way_$way"
  wait_exit "$QUIT_DEADLINE" || fail "the program still runs $QUIT_DEADLINE s after $way ($state)"
  [ "$exit_status" = 0 ] || fail "$way ended the program with status $exit_status ($state)"
  note "ended $(($EPOCHSECONDS - started)) s after $way ($state)"
  if $settings_kept; then
    grep -q 'PrefsSauver, problem while writing file!' "$E2E_OUTPUT/vantrel.out" ||
      fail "the settings that could not be written were not told on standard error ($state, $way)"
  else
    [ -f "$prefs" ] && ! grep -q '^Date Launch :@: 2020' "$prefs" || fail "the settings were not written ($state, $way)"
  fi
  if $holds_capture && [ "$way" != session_ask ]; then
    [ -n "$(find "$capture_saved_in" -maxdepth 1 -name 'Capt *.png' -print -quit)" ] ||
      fail "the unsaved capture was not saved in $capture_saved_in ($state, $way)"
  fi
  stop_manager
  writable_again "$XDG_CONFIG_HOME" "$HOME"
}
