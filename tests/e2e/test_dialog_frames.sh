#!/usr/bin/env bash
# Every modal window of the program, opened through the real keys and mouse, gets a frame with
# neither a minimise nor a maximise (nor full-screen) button, refuses to be minimised when asked,
# belongs to the window it opened over and stays above it when that window is clicked, and
# answers Escape: the colour picker and the colour-code message of the palette's colour button,
# the "replace the capture?" question and the open dialog of the capture window.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=palette_lib.sh
source "$(dirname "$E2E_LIB")/palette_lib.sh"

readonly COLOUR_AT='112 61' # PushButtSelColRect, the shape's colour

# Waits for a window of the program that was not shown before (the ids given) and prints it.
new_window() {
  local w
  w=$(other_window "$@")
  [ -n "$w" ] || return 1
  echo "$w"
}

# A point of the owner's client area (screen "x y") that the dialog and its frame leave uncovered,
# on a grid of the owner's area.
uncovered_point() {
  local owner=$1 dialog=$2 X Y WIDTH HEIGHT dx dy dw dh i j px py
  client_area "$dialog"
  dx=$((X - 10)) dy=$((Y - 40)) dw=$((WIDTH + 20)) dh=$((HEIGHT + 50))
  client_area "$owner"
  for i in 1 3 5 7 9; do
    for j in 9 7 5 3 1; do
      px=$((X + WIDTH * i / 10)) py=$((Y + HEIGHT * j / 10))
      if [ "$px" -lt "$dx" ] || [ "$px" -ge $((dx + dw)) ] || [ "$py" -lt "$dy" ] || [ "$py" -ge $((dy + dh)) ]; then
        echo "$px $py"
        return 0
      fi
    done
  done
  return 1
}

# The checks for one modal window: check_modal WHAT DIALOG OWNER; answers the dialog with Escape.
check_modal() {
  local what=$1 dialog=$2 owner=$3 actions owner_seen point
  note "$what: window $dialog ($(window_title "$dialog")), type $(window_type "$dialog")"
  wait_drawn "$dialog" || note "the $what is not drawn after 10 s"
  screenshot "$what"
  actions=$(allowed_actions "$dialog")
  note "$what: $actions; motif $(motif_hints "$dialog"); $(xprop -id "$dialog" _NET_WM_STATE)"
  grep -q _NET_WM_ACTION_MOVE <<<"$actions" || fail "the $what cannot be moved"
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "the $what cannot be closed from its frame"
  ! grep -q -e _NET_WM_ACTION_MINIMIZE -e _NET_WM_ACTION_MAXIMIZE -e _NET_WM_ACTION_FULLSCREEN <<<"$actions" ||
    fail "the $what can be minimised, maximised or made full screen"
  owner_seen=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  [ -n "$owner_seen" ] && [ "$(printf '%d' "$owner_seen")" = "$owner" ] ||
    fail "the $what belongs to '$owner_seen', not to the window $owner it opened over"

  xdotool windowminimize "$dialog"
  handled "$dialog"
  shown "$dialog" || fail "the $what was minimised"

  # A click on the window it belongs to, which the modal window blocks: it stays above it.
  if point=$(uncovered_point "$owner" "$dialog"); then
    # shellcheck disable=SC2086
    xdotool mousemove $point click 1
  else
    xdotool windowmove "$dialog" 0 0
    handled "$dialog"
    point=$(uncovered_point "$owner" "$dialog") || fail "the $what covers the whole of its window"
    # shellcheck disable=SC2086
    xdotool mousemove $point click 1
  fi
  handled "$dialog"
  shown "$dialog" || fail "a click on its window put the $what away"
  [ "$(stack_index "$dialog")" -gt "$(stack_index "$owner")" ] || fail "a click on its window put it above the $what"

  activate "$dialog"
  xdotool key Escape
  wait_for 10 gone "$dialog" || fail "Escape did not close the $what"
}

start_to_palette
find_veil || fail "no veil"

# The colour picker: a click on the palette's colour button.
activate "$palette"
click_palette $COLOUR_AT
picker=$(new_window "$palette" "$veil") || fail "the colour button opened no colour picker"
check_modal colour-picker "$picker" "$palette"

# The colour-code message: the same button with Option (Alt) down.
activate "$palette"
xdotool keydown alt
click_palette $COLOUR_AT
xdotool keyup alt
message=$(new_window "$palette" "$veil") || fail "Alt and the colour button showed no message"
check_modal colour-message "$message" "$palette"
app_running || fail "the program ended"

# The question over an unsaved capture, then the open dialog once the user agrees.
take_capture
activate "$capture"
xdotool key ctrl+shift+i
question=$(new_window "$palette" "$veil" "$capture") || fail "Ctrl+Shift+I over an unsaved capture asked no question"
check_modal question "$question" "$capture"
viewable "$capture" || fail "Escape on the question closed the capture"

activate "$capture"
xdotool key ctrl+shift+i
question=$(new_window "$palette" "$veil" "$capture") || fail "the second Ctrl+Shift+I asked no question"
activate "$question"
xdotool key Return # "Remplacer", the default button
wait_for 10 gone "$question" || fail "Return did not answer the question"
dialog=$(new_window "$palette" "$veil" "$capture" "$question") || fail "no open dialog after agreeing to replace the capture"
check_modal open-dialog "$dialog" "$capture"
viewable "$capture" || fail "Escape on the open dialog closed the capture"
app_running || fail "the program ended"
stop_app
exit 0
