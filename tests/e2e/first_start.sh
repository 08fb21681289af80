#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window on a desktop with a window manager (openbox): a first start picks
# the largest whole multiple of the picture whose whole window, frame and menu
# bar included, fits on the screen; maximised is kept across a restart, and
# leaving full screen returns to it.
#
# Usage: first_start.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"

# first_start_on SCREEN MULTIPLE: a fresh server of that size, openbox, a first
# start; the client area must be MULTIPLE times the picture and the whole
# window, frame included, on the screen.
first_start_on() {
  export XVFB_SCREEN=$1
  e2e_begin "$GAME_BIN" "$E2E_ARTEFACTS"
  start_window_manager
  E2E_FIRST_START=1 start_game
  CLIENT_W=$((377 * $2)) CLIENT_H=$((337 * $2))
  wait_until 60 "a main window ${CLIENT_W} pixels wide on ${1}" find_main_window
  wait_until 30 "the frame" eval 'xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | grep -q "="'
  SCREEN_W=${1%%x*}
  SCREEN_H=${1#*x}
  SCREEN_H=${SCREEN_H%%x*}
  wait_until 20 "the whole window with its frame on the screen" window_on_screen
  wait_until 60 "the title screen at ${2}x" screen_is_scaled
  log "ok: first start on ${1}: ${2}x, window ${WIDTH} x ${HEIGHT} at ${X},${Y}, frame ${left} ${right} ${top} ${bottom}"
}

# The window, frame included, lies on the screen; sets the figures logged.
window_on_screen() {
  IFS=', ' read -r left right top bottom < <(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //')
  # xwininfo, not xdotool: under a reparenting window manager xdotool counts
  # the frame into the position twice
  X=$(xwininfo -id "$MAIN_WIN" | sed -n 's/.*Absolute upper-left X: *//p')
  Y=$(xwininfo -id "$MAIN_WIN" | sed -n 's/.*Absolute upper-left Y: *//p')
  read -r WIDTH HEIGHT < <(window_size "$MAIN_WIN")
  echo "frame ${left} ${right} ${top} ${bottom} at ${X},${Y} ${WIDTH}x${HEIGHT}" >"$WORK/why"
  ((X - left >= 0 && Y - top >= 0 && X + WIDTH + right <= SCREEN_W && Y + HEIGHT + bottom <= SCREEN_H))
}

# The title screen as large blocks: the gradient's colours at the corners of
# the 1x layout, scaled.
screen_is_scaled() {
  xwd -id "$MAIN_WIN" -silent | convert xwd:- -gravity SouthWest -crop "${CLIENT_W}x${CLIENT_H}+0+0" +repage \
    -scale "377x337!" -depth 8 -write "$SHOT" "ppm:$SHOT.ppm" &&
    pixels blue@10,60 blue@10,300 dark@250,60 dark@250,300 >/dev/null 2>"$WORK/why"
}

end_server() {
  [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [[ -n $WM_PID ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  GAME_PID="" WM_PID="" XVFB_PID=""
  rm -rf "$WORK"
}

GAME_BIN=$1
E2E_ARTEFACTS=${2:-$(dirname "$GAME_BIN")/e2e-artefacts}

# 1366 x 768: twice the picture and its frame fit, three times do not.
first_start_on 1366x768x24 2
exit_game Return
# The size was the screen's choice, not the player's: nothing to keep.
if grep -qs '^Width=' "$WORK/config/skyplunge.ini"; then
  fail "a first start wrote its size: $(cat "$WORK/config/skyplunge.ini")"
fi

# Four times the picture, kept from a larger screen: the window opens at the
# largest multiple that fits here with its frame, twice, wholly on the screen.
printf '[Window]\nWidth=1508\nHeight=1348\n' >"$WORK/config/skyplunge.ini"
start_game
wait_until 60 "a main window ${CLIENT_W} pixels wide" find_main_window
wait_until 30 "the frame" eval 'xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | grep -q "="'
wait_until 20 "the whole window with its frame on the screen" window_on_screen
wait_until 60 "the title screen at 2x" screen_is_scaled
log "ok: a kept 4x opens at 2x: window ${WIDTH} x ${HEIGHT} at ${X},${Y}"
focus "$MAIN_WIN"
exit_game Return
grep -qx 'Width=1508' "$WORK/config/skyplunge.ini" || fail "the kept 4x was not kept: $(cat "$WORK/config/skyplunge.ini")"
end_server

# 1280 x 800, a handheld's screen: twice the picture fits with its frame, and
# every text is at least 9 screen pixels high: the menu bar's, the game's own
# (its 12-pixel font, doubled) and a box's.
first_start_on 1280x800x24 2
read -r _ height < <(window_size "$MAIN_WIN")
MENU_BAR=$((height - CLIENT_H))
expect_text_lines 9 "the menu bar" "$MAIN_WIN" 0 0 "$CLIENT_W" "$MENU_BAR"
# The title's lower half: its lines of text on the gradient.
expect_text_lines 9 "the title at 2x" "$MAIN_WIN" 0 $((MENU_BAR + CLIENT_H / 2)) "$CLIENT_W" "$height"
focus "$MAIN_WIN"
keys ctrl+x
wait_for_dialog 30 "the exit question"
keep_picture handheld-exit-question
read -r width height < <(window_size "$DIALOG_WIN")
# Its question, above its buttons.
expect_text_lines 9 "the exit question" "$DIALOG_WIN" 0 0 "$width" $((height / 2))
keys Return
wait_for_game_end 30
end_server

# 1920 x 1080: three times the picture, 1011 pixels high, fits below a
# title bar and a menu bar.
first_start_on 1920x1080x24 3

# Maximise, full screen and back: maximised again; then a restart opens
# maximised, and one restored to its size opens at its size.
SETTINGS="$WORK/config/skyplunge.ini"
maximised() { xprop -id "$MAIN_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
fullscreen() { xprop -id "$MAIN_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
# The maximise button's request, as a taskbar sends it.
python3 "$E2E_DIR/wm_state.py" "$MAIN_WIN" add maximized_vert maximized_horz
wait_until 20 "the window maximised" maximised
wait_until 10 "Maximized kept in the settings" grep -qx 'Maximized=True' "$SETTINGS"
focus "$MAIN_WIN"
keys F11
wait_until 20 "full screen" fullscreen
keys F11
wait_until 20 "full screen left" eval '! fullscreen'
wait_until 20 "maximised again after full screen" maximised
log "ok: leaving full screen returns to maximised"
exit_game Return

start_game
wait_until 60 "the main window" eval 'MAIN_WIN=$(game_windows | head -n 1); [[ -n $MAIN_WIN ]]'
wait_until 20 "the window maximised after a restart" maximised
log "ok: maximised across a restart"
focus "$MAIN_WIN"
exit_game Return
