#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The desktop ends the game (a logout sends SIGTERM) in the middle of a jump,
# just after the player gave the window a new size: the game ends as Exit Game
# ends it, without its question, with status 0, and the settings hold the
# window's last size.
#
# Usage: desktop_end.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
SETTINGS="$WORK/config/skyplunge.ini"

start_game
wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,60
read -r _ height < <(window_size "$MAIN_WIN")
MENU_BAR=$((height - CLIENT_H))
keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 blue@10,60
hold_key_until space 30 "the introduction" screen_is picture@148,95,228,175 '!picture@70,130,134,194'
wait_until 60 "the jump" screen_is scene@250,300 scene@350,100 '!blue@10,60'
log "the jump has begun"

# There is no window manager: the game takes the size itself.
xdotool windowsize "$MAIN_WIN" 754 $((674 + MENU_BAR))
CLIENT_W=754 CLIENT_H=674
wait_until 20 "the window at 754 x 674 client pixels" find_main_window
# The player sees the game drawn at the new size before the desktop ends it:
# the X server has the size at once, the game only once it has read the news.
wait_until 20 "the jump drawn at the new size" screen_is scene@500,600 scene@700,200
# Nobody answers a question: the game must end by itself.
kill -TERM "$GAME_PID"
wait_for_game_end 30
expect_eq "exit status after SIGTERM" "$GAME_STATUS" 0
grep -qx 'Width=754' "$SETTINGS" && grep -qx 'Height=674' "$SETTINGS" ||
  fail "the window's last size is not in the settings: $(cat "$SETTINGS")"
log "ok: the settings hold 754 x 674"
log "PASS"
