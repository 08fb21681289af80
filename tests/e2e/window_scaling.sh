#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window on today's desktops: resized by the player to twice its size it
# shows the title screen as exact 2 x 2 blocks of the 1x picture, the next
# start opens at that size, and a first start on a desktop scaled by 1.5
# shows an exact 2x picture in device pixels.
#
# Usage: window_scaling.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
SETTINGS="$WORK/config/skyplunge.ini"

title_screen() { screen_is blue@10,60 blue@10,300 dark@250,60 dark@250,300; }

# The 1x picture of the title screen, the reference for every other size.
# The scenarios start from a window kept at 1x (lib.sh).
start_game
wait_for_main_window 60
wait_until 60 "the title screen" title_screen
cp "$SHOT.ppm" "$WORK/one.ppm"
read -r _ height < <(window_size "$MAIN_WIN")
MENU_BAR=$((height - CLIENT_H))

# There is no window manager: the game itself must take the new size. At the
# screen's corner the whole window stays on the screen, where it can be read.
xdotool windowmove "$MAIN_WIN" 0 0
xdotool windowsize "$MAIN_WIN" 754 $((674 + MENU_BAR))
CLIENT_W=754 CLIENT_H=674
wait_until 20 "the window at 754 x 674 client pixels" find_main_window
wait_until 30 "the title screen at 2x" eval 'screenshot && python3 "$E2E_DIR/scaled_picture.py" "$WORK/one.ppm" "$SHOT.ppm" >"$WORK/why"'
log "ok: $(cat "$WORK/why")"
keep_picture window-2x
exit_game Return
grep -qx 'Width=754' "$SETTINGS" && grep -qx 'Height=674' "$SETTINGS" || fail "size not kept in $SETTINGS"

# The next start opens at the kept size.
start_game
wait_for_main_window 60
wait_until 30 "the title screen at the kept size" eval 'screenshot && python3 "$E2E_DIR/scaled_picture.py" "$WORK/one.ppm" "$SHOT.ppm" >"$WORK/why"'
log "ok: restarted at 754 x 674: $(cat "$WORK/why")"
exit_game Return

# A first start on a desktop scaled by 1.5: the 1024 x 768 device pixels are
# 682 x 512 logical ones, where twice the picture and the menu bar fit. Twice
# the picture is 503 x 450 logical pixels, half a pixel over its 754 x 674
# device pixels: the picture stays an exact 2x, with at most one device pixel
# of black beside it.
rm -f "$SETTINGS"
QT_SCALE_FACTOR=1.5 E2E_FIRST_START=1 start_game
find_window_of_width() {
  local id w h
  for id in $(game_windows); do
    read -r w h < <(window_size "$id")
    if ((w == 754 || w == 755)); then
      MAIN_WIN=$id
      return 0
    fi
  done
  return 1
}
wait_until 60 "a main window 754 or 755 device pixels wide" find_window_of_width
focus "$MAIN_WIN"
xdotool windowmove "$MAIN_WIN" 0 0
client_top() {
  xwd -id "$MAIN_WIN" -silent | convert xwd:- -depth 8 "ppm:$WORK/window.ppm" &&
    top=$(python3 "$E2E_DIR/scaled_picture.py" --client-top "$WORK/window.ppm" 2>"$WORK/why")
}
wait_until 60 "the title screen at 1.5" client_top
read -r width height < <(window_size "$MAIN_WIN")
log "first start at 1.5: window ${width} x ${height} device pixels, client from row $top"
((height - top == 674 || height - top == 675)) || fail "client area $((height - top)) device pixels high, not 674 or 675"
exact_2x() {
  convert "$WORK/window.ppm" -crop "754x674+0+$top" +repage "ppm:$SHOT.ppm" &&
    python3 "$E2E_DIR/scaled_picture.py" "$WORK/one.ppm" "$SHOT.ppm" >"$WORK/why" &&
    python3 "$E2E_DIR/scaled_picture.py" --black-beyond "$WORK/window.ppm" "$top" 754 674 >>"$WORK/why"
}
wait_until 30 "an exact 2x picture at 1.5" eval 'client_top && exact_2x'
log "ok: $(cat "$WORK/why")"
keep_picture window-1.5
exit_game Return
