# SPDX-License-Identifier: GPL-2.0-or-later
# Shared helpers of the end-to-end scenarios: a private X server, a fresh copy
# of the game, screenshots read in back-buffer coordinates, and polling with
# deadlines. Sourced by each scenario script; nothing here runs on its own.
#
# The game draws into a back buffer and shows its rectangle (3, 41)-(380, 378)
# in the window's 377 x 337 client area, below the menu bar, so back-buffer
# point (bx, by) is at client (bx - 3, by - 41). Every pixel check speaks in
# back-buffer points, the coordinates in which the screens are laid out.

set -u

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CLIENT_W=377
CLIENT_H=337

# Deadlines are generous for a 2-core machine under the sanitizers, and every
# wait ends as soon as its condition holds; E2E_SLOW=2 doubles them all.
# E2E_KEEP=1 keeps the temporary folder (game copy, log, screenshots).
E2E_SLOW=${E2E_SLOW:-1}

log() { printf '[%s] %s\n' "$(date +%T)" "$*" >&2; }
fail() {
  log "FAIL: $*"
  if [[ -n ${SHOT:-} && -f ${SHOT} ]]; then
    cp "$SHOT" "${E2E_ARTEFACTS:-$WORK}/failure-$(basename "$0" .sh).png" 2>/dev/null || true
    log "last screenshot kept as failure-$(basename "$0" .sh).png"
  fi
  if [[ -n ${GAME_PID:-} ]] && game_alive; then
    local id
    for id in $(game_windows); do log "game window $id \"$(window_title "$id")\" $(window_size "$id")"; done
  fi
  if [[ -s ${WORK:-/nonexistent}/why ]]; then
    log "last screen check:"
    cat "$WORK/why" >&2
  fi
  if [[ -f ${WORK:-/nonexistent}/game.log ]]; then
    log "game output (tail):"
    tail -n 30 "$WORK/game.log" >&2
  fi
  exit 1
}

# --- set-up and clean-up -----------------------------------------------------

XVFB_PID=""
GAME_PID=""
WM_PID=""
WESTON_PID=""
WORK=""

cleanup() {
  local status=$?
  [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [[ -n $WM_PID ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  [[ -n $WESTON_PID ]] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
  if [[ -n $WORK && -d $WORK && -z ${E2E_KEEP:-} ]]; then rm -rf "$WORK"; fi
  exit "$status"
}

# e2e_begin GAME_BINARY [ARTEFACT_DIR]: temporary folder, traps, X server.
e2e_begin() {
  e2e_folder "$1" "${2:-}" Xvfb xdotool xwd import
  start_xvfb
}

# e2e_folder GAME_BINARY ARTEFACT_DIR TOOL...: the temporary folder and the
# traps, once the tools named and those of every scenario are there.
e2e_folder() {
  GAME_BIN=$1
  E2E_ARTEFACTS=${2:-$(dirname "$GAME_BIN")/e2e-artefacts}
  mkdir -p "$E2E_ARTEFACTS"
  rm -f "$E2E_ARTEFACTS/failure-$(basename "$0" .sh).png" # from an earlier run
  for tool in "${@:3}" convert python3; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
  done
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/sky-e2e.XXXXXX")
  SHOT="$WORK/shot.png"
  trap cleanup EXIT
  trap 'exit 130' INT TERM
}

# The server picks a free display number itself and writes it to the pipe, so
# scenarios running side by side (or other X servers) never collide.
# XVFB_SCREEN (WIDTHxHEIGHTxDEPTH) gives another screen than 1024 x 768 at 16 bits.
start_xvfb() {
  local fifo="$WORK/displayfd"
  mkfifo "$fifo"
  local number
  if [[ -n ${E2E_DISPLAY:-} ]]; then # a number of one's own, on a shared machine
    number=$E2E_DISPLAY
    Xvfb ":$number" -screen 0 "${XVFB_SCREEN:-1024x768x16}" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_until 20 "Xvfb on :$number" test -e "/tmp/.X11-unix/X$number"
  else
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x16}" -nolisten tcp 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    if ! read -r -t 20 number <"$fifo"; then fail "Xvfb did not start"; fi
  fi
  export DISPLAY=":$number"
  log "Xvfb on $DISPLAY (pid $XVFB_PID)"
}

# The scenarios speak 1x pixels, which a first start no longer picks on a
# screen where a larger multiple fits: keep_window_at_1x CONFIG_DIR gives the
# settings of a window kept at 1x, unless there are settings already.
# (A scenario that sets E2E_FIRST_START=1 sees the size a first start picks.)
keep_window_at_1x() {
  mkdir -p "$1"
  [[ -e $1/skyplunge.ini ]] || printf '[Window]\nWidth=377\nHeight=337\n' >"$1/skyplunge.ini"
}

# A private copy of the program, so that hiscore.dat (written beside the
# program) starts absent and the build folder's copy is never touched.
# Pictures and tunes are only read, so links to the built ones do.
# start_game [ARGUMENT...]: the arguments go to the program; a second start
# keeps the copy and its files.
start_game() {
  local from
  from=$(dirname "$GAME_BIN")
  GAME_DIR="$WORK/game"
  mkdir -p "$GAME_DIR" "$WORK/home" "$WORK/config"
  [[ -n ${E2E_FIRST_START:-} ]] || keep_window_at_1x "$WORK/config"
  cp -f "$GAME_BIN" "$GAME_DIR/skyplunge"
  for assets in graphics sound; do
    [[ -d $from/$assets ]] || fail "$from/$assets is missing: build the game_graphics and game_sound targets"
    ln -sfn "$from/$assets" "$GAME_DIR/$assets" # -n: a second start replaces the link
  done
  (
    cd "$WORK" || exit 1
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
    export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=${GAME_QPA:-xcb} # GAME_QPA=wayland under Weston
    export ASAN_OPTIONS=detect_leaks=0${GAME_ASAN_OPTIONS:+:$GAME_ASAN_OPTIONS} UBSAN_OPTIONS=print_stacktrace=1
    exec "$GAME_DIR/skyplunge" "$@"
  ) >>"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  log "game started (pid $GAME_PID)"
}

game_alive() { kill -0 "$GAME_PID" 2>/dev/null; }

# --- waiting -------------------------------------------------------------------

# wait_until SECONDS DESCRIPTION COMMAND...: run COMMAND until it succeeds;
# fail with DESCRIPTION when the deadline passes or the game has died.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds * E2E_SLOW))
  while true; do
    "$@" && return 0
    if [[ -n $GAME_PID ]] && ! game_alive; then
      wait "$GAME_PID"
      local status=$?
      GAME_PID=""
      fail "game ended (status $status) while waiting for: $what"
    fi
    ((SECONDS >= deadline)) && fail "timed out after ${seconds}s waiting for: $what"
    sleep 0.25
  done
}

# start_window_manager: openbox on the private server, as a desktop has one:
# frames, maximising, the focus. Fails when openbox is missing.
start_window_manager() {
  command -v openbox >/dev/null || fail "missing tool: openbox"
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  wait_until 20 "the window manager" eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
  log "openbox running (pid $WM_PID)"
}

# --- windows ------------------------------------------------------------------

# The visible windows that belong to the game, one id a line.
game_windows() { xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null || true; }

# window_size ID: prints "WIDTH HEIGHT".
window_size() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$WIDTH $HEIGHT"
}

# The main window is the visible one whose width is the client area's and
# whose height is a menu bar plus the client area.
find_main_window() {
  local id w h
  for id in $(game_windows); do
    read -r w h < <(window_size "$id")
    if ((w == CLIENT_W && h > CLIENT_H && h < CLIENT_H + 60)); then
      MAIN_WIN=$id
      return 0
    fi
  done
  return 1
}

# wait_for_main_window SECONDS: the window is up and the keyboard is its.
wait_for_main_window() {
  wait_until "$1" "the main window" find_main_window
  focus "$MAIN_WIN"
  log "main window $MAIN_WIN"
}

# There is no window manager: the keyboard goes where we put it.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# find_dialog [ID...]: a visible window of the game other than the main
# window and the given ones (a dialog or a message box). Sets DIALOG_WIN.
find_dialog() {
  local id skip
  for id in $(game_windows); do
    [[ $id == "$MAIN_WIN" ]] && continue
    for skip in "$@"; do [[ $id == "$skip" ]] && continue 2; done
    DIALOG_WIN=$id
    return 0
  done
  return 1
}
no_dialog() { ! find_dialog; }

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# wait_for_dialog SECONDS WHAT [ID...]: a dialog other than the given ones
# has opened; it gets the keyboard.
wait_for_dialog() {
  wait_until "$1" "$2" find_dialog "${@:3}"
  focus "$DIALOG_WIN"
  log "$2: window $DIALOG_WIN \"$(window_title "$DIALOG_WIN")\""
}

# keys KEY...: keystrokes to whichever window has the focus.
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# file_dialog KEY PATH: open a file dialog by its shortcut, type a full path
# into its file-name box (it has the focus) and accept it. The shortcut goes
# to the main window without our help: the game gives it the keyboard back
# after each modal dialog.
file_dialog() {
  keys "$1"
  wait_for_dialog 30 "the file dialog of $1"
  FILE_DIALOG=$DIALOG_WIN
  type_text "$2"
  keys Return
}

# A control held until its effect shows: steering acts on every pass the key
# is down, while a tap (`keys`) acts once.
# hold_key_until KEY SECONDS WHAT COMMAND...
hold_key_until() {
  local key=$1
  shift
  xdotool keydown "$key"
  wait_until "$@"
  xdotool keyup "$key"
}

# send_close_request ID: what a window manager sends for the close box.
send_close_request() { python3 "$E2E_DIR/close_request.py" "$1"; }

# --- screenshots and pixels ---------------------------------------------------

# Grabs the main window's client area, its bottom CLIENT_H rows, into $SHOT
# (PNG, kept for a failure report) and $SHOT.ppm (read by pixels.py).
# The window is read by its id: a grab of the root window of a 16-bit server
# comes out with wrong colours once a deeper visual is in use.
screenshot() {
  xwd -id "$MAIN_WIN" -silent |
    convert xwd:- -gravity SouthWest -crop "${CLIENT_W}x${CLIENT_H}+0+0" +repage \
      -depth 8 -write "$SHOT" "ppm:$SHOT.ppm"
}

# keep_picture NAME: the main window as seen on the screen, with any dialog
# in front of it, saved as NAME.png among the artefacts for people to look at.
keep_picture() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$MAIN_WIN")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_ARTEFACTS/$1.png"
  log "picture kept: $E2E_ARTEFACTS/$1.png"
}

# pixels QUERY...: evaluates queries on the last screenshot (see pixels.py).
pixels() { python3 "$E2E_DIR/pixels.py" "$SHOT.ppm" "$@"; }

# screen_is QUERY...: a fresh screenshot satisfies every query.
# While polling, the reasons a check fails go to a file, not the log; a
# timeout shows the last of them.
screen_is() { screenshot && pixels "$@" >/dev/null 2>"$WORK/why"; }

# --- record files -------------------------------------------------------------

# record_int FILE N: record N (128-byte records, numbered from 1) as int16 LE.
record_int() { python3 "$E2E_DIR/records.py" int "$1" "$2"; }
# record_text FILE N: the text of record N (uint16 LE length, then the bytes).
record_text() { python3 "$E2E_DIR/records.py" text "$1" "$2"; }
# expect_records FILE FIELD...: the file holds exactly these records (see
# records.py); prints the values of int:any fields, one a line.
expect_records() { python3 "$E2E_DIR/records.py" expect "$@" || fail "unexpected content of $1"; }

# wait_for_game_end SECONDS: the game has ended; sets GAME_STATUS.
wait_for_game_end() {
  local deadline=$((SECONDS + $1 * E2E_SLOW))
  while game_alive; do
    ((SECONDS >= deadline)) && fail "the game is still running after ${1}s"
    sleep 0.25
  done
  wait "$GAME_PID"
  GAME_STATUS=$?
  GAME_PID=""
}

# exit_game ANSWER_KEY: Exit Game from its shortcut, answered with a key of the
# confirmation box; the game must end with status 0.
exit_game() {
  keys ctrl+x
  wait_for_dialog 30 "the exit confirmation"
  keys "$1"
  wait_for_game_end 30
  expect_eq "exit status after Exit Game and '$1'" "$GAME_STATUS" 0
}

expect_eq() {
  [[ $2 == "$3" ]] || fail "$1: expected '$3', got '$2'"
  log "ok: $1 = '$2'"
}

# --- sizes of texts -------------------------------------------------------------

# expect_text_lines MINIMUM WHAT WINDOW X0 Y0 X1 Y1: the box of the window (its
# own pixels, the first row background) holds lines of text, each at least
# MINIMUM screen pixels high from its tallest letter to its lowest descender
# (text_heights.py); logs the heights.
expect_text_lines() {
  local minimum=$1 what=$2 shot="$WORK/text.ppm" heights height
  xwd -id "$3" -silent | convert xwd:- -depth 8 "ppm:$shot" || fail "no picture of $what"
  heights=$(python3 "$E2E_DIR/text_heights.py" "$shot" "${@:4:4}") || fail "cannot measure $what"
  [[ -n $heights ]] || fail "no text found in $what"
  for height in $heights; do
    ((height >= minimum)) || fail "a line of $what is $height pixels high, less than $minimum: $(echo $heights)"
  done
  log "ok: the lines of $what are $(echo $heights) pixels high"
}
