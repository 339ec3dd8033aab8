# A notice at start-up answered with Ok, then every control checked: the palette's colour swatch
# shown and its veil toggle live, and the preferences window's folder button opening its
# dialog, without a capture first. Sourced after lib.sh and palette_lib.sh.
# shellcheck shell=bash

prefs="$XDG_CONFIG_HOME/Vantrel Prefs.txt"
readonly SWATCH_AT='112 62' # a point of the colour swatch below the slider
readonly SHAPE_COLOUR='7F007F'
readonly PREFS_CONTENT_HEIGHT=305

colon() { echo "/$(echo "$1" | tr / :)"; }

# The settings of an earlier run; the capture-folder line is given (empty: none).
earlier_settings() {
  mkdir -p "$XDG_CONFIG_HOME"
  {
    echo 'Date Launch :@: 2020-01-01 10:00:00'
    echo 'Deja Envoye Don 01 :@: True'
    echo 'Auto Check Update :@: False'
    [ -z "$1" ] || echo "$1"
    echo 'Fenetre WinMain :@: 100,120'
    echo 'BevButt Front :@: False'
    echo 'Couleur WT_Rect :@: &c7F007F00'
  } >"$prefs"
}

# The colour of the palette's content at the point given, as RRGGBB.
palette_colour() {
  local X Y WIDTH HEIGHT
  client_area "$palette"
  /usr/bin/import -window root -crop "1x1+$((X + $1))+$((Y + HEIGHT - PALETTE_CONTENT_HEIGHT + $2))" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
swatch_shown() { [ "$(palette_colour $SWATCH_AT)" = "$SHAPE_COLOUR" ]; }

# Chooses a menu item through the palette's menu bar, by keys: Alt, then the keys given.
palette_menu() {
  activate "$palette"
  xdotool key alt
  sleep 0.3
  xdotool key "$@"
}

# Starts with the settings given, answers the start-up notice with Ok and checks that every
# control works.
alive_after_notice() {
  local what=$1 notice before pref
  note "case: $what"
  earlier_settings "$2"
  start_app
  palette=$(wait_window "Vantrel" 30) || fail "no palette ($what)"
  wait_new_dialog "$palette" "the program died before its notice ($what)" || fail "no notice at start-up ($what)"
  notice=$dialog
  note "notice $notice: $(window_title "$notice")"
  screenshot "notice-$what"
  press_return_in "$notice" "the notice did not close on Return ($what)"

  wait_for 30 swatch_shown || fail "the colour swatch stays hidden after the notice ($what): $(palette_colour $SWATCH_AT)"
  # The veil toggle: a click shows the veil.
  activate "$palette"
  sleep 0.6
  click_palette $TOGGLE_AT
  find_veil || fail "a click on the veil toggle did nothing after the notice ($what)"
  note "veil $veil shown by the toggle"
  screenshot "alive-$what"

  # File > "Préférences…", the third item; its folder button opens the folder dialog.
  palette_menu Down Down Down Return
  pref=$(wait_window "Préférences…" 30) || fail "the preferences window did not open ($what)"
  # Away from the palette, which floats above it.
  xdotool windowmove --sync "$pref" 400 300 2>/dev/null || xdotool windowmove "$pref" 400 300
  wait_drawn "$pref" 30 || note "the preferences window is not drawn after 30 s"
  local X Y WIDTH HEIGHT
  client_area "$pref"
  before=$(app_windows)
  # The folder button, in the window's content (305 high, below its menu bar).
  xdotool mousemove $((X + 227)) $((Y + HEIGHT - PREFS_CONTENT_HEIGHT + 30))
  sleep 0.3
  xdotool click 1
  wait_new_dialog "$before" "the program died ($what)" ||
    fail "the preferences window's folder button did nothing after the notice ($what)"
  note "folder dialog $dialog: $(window_title "$dialog")"
  activate "$dialog"
  xdotool key Escape
  wait_for 30 gone "$dialog" || fail "the folder dialog did not close on Escape ($what)"
  quit_from_palette "($what)"
}
