# Helpers for dropping files on the program from another X client; sourced after lib.sh. The
# other client is xdnd_source.c, a drag source that logs each answer of the target, and the drag
# goes through the real pointer: a press on the source, moves, a release over the target.
# shellcheck shell=bash

xdnd_helper=$(helper xdnd_source -lX11)

drag_source_pid=''
drag_source_log="$E2E_OUTPUT/xdnd-source.out"

stop_drag_source() {
  stop_ours "$drag_source_pid"
  drag_source_pid=''
}

# Starts the drag source with the arguments given ([-move] [-list TEXT] X Y [FILE...], see
# xdnd_source.c; a new one for each call) and waits for its window; sets drag_source to its id.
# Call it after start_app: it takes over the exit trap to stop both.
start_drag_source() {
  stop_drag_source
  : >"$drag_source_log"
  "$xdnd_helper" "$@" >>"$drag_source_log" 2>&1 &
  drag_source_pid=$!
  trap 'stop_drag_source; stop_app' EXIT
  wait_for 30 grep -q '^ready ' "$drag_source_log" || fail "the drag source did not show its window"
  drag_source=$(sed -n 's/^ready //p' "$drag_source_log")
  wait_for 30 viewable "$drag_source" || fail "the drag source's window is not shown"
  note "drag source $drag_source: $(printf '%s ' "$@" | tr '\r\n' '  ')"
}

# The drag source's lines after the first N.
source_lines_after() { tail -n +"$(($1 + 1))" "$drag_source_log"; }

# source_says N PATTERN: a line after the first N matches the extended regular expression.
source_says() { source_lines_after "$1" | grep -E -- "$2" >/dev/null; }

# True once every position offered after line N has its answer and there is one at least.
positions_answered() {
  local lines positions statuses
  lines=$(source_lines_after "$1")
  positions=$(grep -c '^position ' <<<"$lines" || true)
  statuses=$(grep -c '^status ' <<<"$lines" || true)
  [ "$positions" -ge 1 ] && [ "$positions" = "$statuses" ]
}

# Sets drag_end to the last line after line N that ends a drag ("leave", "finished accept",
# "finished refuse") and drag_finish_action to the action that a finish names (XdndActionCopy…;
# empty after a leave); true when there is one.
drag_ended_after() {
  local last word answer
  last=$(source_lines_after "$1" | grep -E '^(finished|leave)' | tail -n 1 || true)
  drag_end='' drag_finish_action=''
  case $last in
  leave*) drag_end=leave ;;
  finished*) read -r word answer drag_finish_action <<<"$last" && drag_end="$word $answer" ;;
  esac
  [ -n "$drag_end" ]
}

# drag_file_to X Y: presses on the drag source, drags to the screen point X Y, waits for the
# target's answer to it and releases there. Sets drag_answer to the last answer (accept or
# refuse), drag_action to the action that the target took (XdndActionCopy…) and drag_end to
# what the release led to: "drop" once the target has taken the file list, or "leave" after a
# refusal. wait_drop_finished then waits for the target's end of the drop.
drag_file_to() {
  local X Y WIDTH HEIGHT mark
  client_area "$drag_source"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  mark=$(wc -l <"$drag_source_log")
  xdotool mousedown 1
  # A move inside the source first, as a hand does, then onto the target.
  xdotool mousemove $((X + WIDTH / 2 + 8)) $((Y + HEIGHT / 2 + 4))
  xdotool mousemove "$1" "$2"
  wait_for 30 positions_answered "$mark" || {
    xdotool mouseup 1
    fail "no XDND answer from a window at $1,$2: $(source_lines_after "$mark" | tr '\n' ' ')"
  }
  read -r drag_answer drag_action < <(source_lines_after "$mark" | sed -n 's/^status //p' | tail -n 1)
  note "answer at $1,$2: $drag_answer $drag_action ($(source_lines_after "$mark" | grep '^enter' | tr '\n' ' '))"
  mark=$(wc -l <"$drag_source_log")
  xdotool mouseup 1
  if [ "$drag_answer" = accept ]; then
    wait_for 30 source_says "$mark" '^drop ' || fail "the release sent no drop"
    # The drop's data is asked for within the drop.
    wait_for 30 source_says "$mark" '^sent text/uri-list' ||
      fail "the target did not take the dropped file list: $(source_lines_after "$mark" | tr '\n' ' ')"
    drop_mark=$mark
    drag_end=drop
  else
    wait_for 30 drag_ended_after "$mark" || fail "the release on a refusal did not leave the target"
  fi
  note "drag ended: $drag_end"
}

# Waits up to the seconds given for the target's end of the last drop; sets drag_end.
wait_drop_finished() { wait_for "$1" drag_ended_after "$drop_mark"; }

# drop_on_capture ARGUMENT...: starts a drag source with the arguments given (as
# start_drag_source takes them) and drops its list on the capture window ($capture); fails unless
# the window takes the drop and finishes it. Sets drag_action and drag_finish_action to the
# actions that the window answered the drag and ended the drop with.
drop_on_capture() {
  local X Y WIDTH HEIGHT what
  what=$(printf '%s ' "$@" | tr '\r\n' '  ')
  start_drag_source "$@"
  client_area "$capture"
  drag_file_to $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
  [ "$drag_answer" = accept ] || fail "the capture window refused the drag ($what)"
  [ "$drag_end" = drop ] || fail "the release over the capture window did not drop ($drag_end; $what)"
  wait_drop_finished 30 || fail "the capture window never finished the drop ($what)"
  [ "$drag_end" = "finished accept" ] || fail "the capture window ended the drop with \"$drag_end\" ($what)"
  note "dropped ($what): answered $drag_action, finished $drag_finish_action"
}

# saves_as NAME PICTURE: Ctrl+S in the capture window, which saves its picture under the name in
# its name field into the capture folder (the home here); fails unless that writes NAME.png with
# the pixels of the file PICTURE.
saves_as() {
  local differ
  activate "$capture"
  xdotool key ctrl+s
  wait_for 30 test -s "$HOME/$1.png" || fail "Ctrl+S saved no $1.png: $(cd "$HOME" && ls -- *.png 2>/dev/null | tr '\n' ' ')"
  differ=$(/usr/bin/compare -metric AE "$2" "$HOME/$1.png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "$1.png is not the picture of $(basename "$2") ($differ pixels differ)"
  note "saved $1.png, the picture of $(basename "$2")"
}
