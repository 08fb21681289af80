#!/usr/bin/env bash
# The window on today's desktops: resized by the player to twice its size it
# shows the title screen as exact 2 x 2 blocks of the 1x picture, the next
# start opens at that size, and on a desktop scaled by 1.5 the picture fills
# the whole client area.
#
# Usage: window_scaling.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
SETTINGS="$WORK/config/skyplunge.ini"

title_screen() { screen_is blue@10,60 blue@10,300 dark@250,60 dark@250,300; }

# The 1x picture of the title screen, the reference for every other size.
# On this 1024 x 768 server two thirds of the height hold one picture height.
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

# A first start on a desktop scaled by 1.5: one picture height still fits
# two thirds of the 512 logical pixels, so the window is 1.5 times 377 device
# pixels wide, and every device pixel of its client area is the picture's.
rm -f "$SETTINGS"
export QT_SCALE_FACTOR=1.5
CLIENT_W=566 CLIENT_H=480 # the client's height is found below the menu bar
start_game
wait_for_main_window 60
unset QT_SCALE_FACTOR
xdotool windowmove "$MAIN_WIN" 0 0
client_top() {
  xwd -id "$MAIN_WIN" -silent | convert xwd:- -depth 8 "ppm:$WORK/window.ppm" &&
    top=$(python3 "$E2E_DIR/scaled_picture.py" --client-top "$WORK/window.ppm" 2>"$WORK/why")
}
wait_until 60 "the title screen at 1.5" client_top
read -r _ height < <(window_size "$MAIN_WIN")
CLIENT_H=$((height - top))
log "client area at 1.5: ${CLIENT_W} x ${CLIENT_H} device pixels"
wait_until 30 "the title screen filling the client area at 1.5" eval 'screenshot && python3 "$E2E_DIR/scaled_picture.py" "$WORK/one.ppm" "$SHOT.ppm" >"$WORK/why"'
log "ok: $(cat "$WORK/why")"
keep_picture window-1.5
exit_game Return
