# An unsaved capture, then Capture > Open of damaged files, one after the other, for the tests
# that source this after lib.sh: for each the user agrees to replace the capture, the file does
# not open, and a message says why. The program lives on, the capture is still there and is
# saved whole afterwards. Each test opens a few of the files; the files are made by ImageMagick,
# then damaged.
# shellcheck shell=bash

convert=/usr/bin/convert

# make_damaged NAME: writes the damaged file NAME into the home folder.
#  broken.png: a PNG signature and nothing after it.
#  damaged.jpg: a JPEG of 256 bytes whose header cannot be read (it once crashed the program).
#  cut.bmp, cut.jpg, cut.gif: files cut short (they once opened on memory the file never
#  filled, or on a grey area).
#  loop.pdf: a PDF on which the PDF library never ends (it once froze the program).
make_damaged() {
  local name=$1 size
  case $name in
    broken.png) printf '\211PNG\r\n\032\n but nothing after' >"$HOME/broken.png" ;;
    damaged.jpg)
      "$convert" -size 320x240 gradient:red-blue -type TrueColor -quality 90 "$HOME/whole.jpg"
      # The start-of-image marker, then bytes that make no segment: the header cannot be read.
      { head -c 3 "$HOME/whole.jpg"; head -c 253 /dev/zero | tr '\0' '\377'; } >"$HOME/damaged.jpg"
      [ "$(stat -c %s "$HOME/damaged.jpg")" = 256 ] || fail "the damaged JPEG is not 256 bytes"
      ;;
    cut.bmp | cut.jpg | cut.gif)
      case $name in
        cut.bmp) "$convert" -size 320x240 gradient:red-blue -type TrueColor bmp3:"$HOME/whole.bmp" ;;
        cut.jpg) "$convert" -size 320x240 gradient:red-blue -type TrueColor -quality 90 "$HOME/whole.jpg" ;;
        cut.gif) "$convert" -size 320x240 gradient:red-blue "$HOME/whole.gif" ;;
      esac
      size=$(stat -c %s "$HOME/whole.${name#cut.}")
      head -c $((size * 6 / 10)) "$HOME/whole.${name#cut.}" >"$HOME/$name"
      ;;
    loop.pdf)
      # Its page list holds itself.
      cat >"$HOME/loop.pdf" <<'PDF'
%PDF-1.4
1 0 obj
<< /Type /Catalog /Pages 2 0 R >>
endobj
2 0 obj
<< /Type /Pages /Kids [2 0 R] /Count 1 >>
endobj
3 0 obj
<< /Type /Page /Parent 2 0 R /MediaBox [0 0 8 6] /Contents 4 0 R >>
endobj
4 0 obj
<< /Length 21 >>
stream
1 0 0 rg 0 0 8 6 re f
endstream
endobj
xref
0 5
0000000000 65535 f 
0000000009 00000 n 
0000000058 00000 n 
0000000115 00000 n 
0000000198 00000 n 
trailer
<< /Size 5 /Root 1 0 R >>
startxref
269
%%EOF
PDF
      ;;
    *) fail "no damaged file $name" ;;
  esac
}

# A dialog window of the program (the question, the open dialog, a message) other than the ones
# given, waited for up to the seconds given; prints nothing when none comes.
new_dialog() {
  local seconds=$1
  shift
  wait_new_dialog "$(printf '%s\n' "$@")" "the program ended" "$seconds" || return 0
  echo "$dialog"
}

# Capture > Open (Ctrl+Shift+I) of FILE over the unsaved capture: the question, the real open
# dialog, then the message that the file does not open, closed with Return.
open_damaged() {
  local file=$1 question dialog message
  activate "$capture"
  xdotool key ctrl+shift+i
  question=$(new_dialog 30 "$palette" "$capture")
  [ -n "$question" ] || fail "Ctrl+Shift+I over an unsaved capture asked no question ($file)"
  note "question: $question ($(window_title "$question"))"
  activate "$question"
  xdotool key Return # "Remplacer", the default button
  wait_for 30 gone "$question" || fail "Return did not answer the question ($file)"

  dialog=$(new_dialog 30 "$palette" "$capture" "$question")
  [ -n "$dialog" ] || fail "no open dialog after agreeing to replace the capture ($file)"
  choose_file "$dialog" "$file"

  # The PDF reader is given 20 s before the file is refused, and the program answers nothing
  # meanwhile.
  message=$(new_dialog 90 "$palette" "$capture" "$question" "$dialog")
  app_running || fail "the program ended on opening $(basename "$file")"
  note "message: $message"
  [ -n "$message" ] || fail "no message for the damaged file $(basename "$file")"
  screenshot "message-$(basename "$file")"
  activate "$message"
  xdotool key Return
  wait_for 30 gone "$message" || fail "the message did not close on Return ($file)"
  app_running || fail "the program ended after the message for $(basename "$file")"
}

# open_damaged_files NAME...: the damaged files opened in turn over an unsaved capture, which is
# kept and saved whole afterwards.
open_damaged_files() {
  local name screen_size size
  for name in "$@"; do make_damaged "$name"; done
  # Memory that the C library hands out is filled with a pattern: a value that Qt's JPEG reader
  # never set is then not zero by chance, and the crash it once caused shows every time.
  export MALLOC_PERTURB_=165
  start_to_palette
  take_capture
  screen_size=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
  for name in "$@"; do
    open_damaged "$HOME/$name"
  done
  # The capture is kept, still unsaved under its own name, and saves whole.
  viewable "$capture" || fail "the capture window is gone"
  save_capture
  note "saved $(basename "$saved")"
  size=$(identify -format '%w %h' "$saved") || fail "the saved capture is not a picture"
  [ "$size" = "$screen_size" ] || fail "the saved capture is $size, not the screen's $screen_size: the capture was lost"
}
