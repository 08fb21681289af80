#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game on an ordinary 24-bit desktop: it starts without any box, a menu
# closed with Escape gives the arrows back to the game, and the window's close
# box asks the Exit question: No goes on, a second request while the question
# stands adds nothing, Yes ends the game.
#
# Usage: desktop_citizen.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
export XVFB_SCREEN=1024x768x24
e2e_begin "$@"
start_game
wait_until 60 "the main window" find_main_window
no_dialog || fail "a box opened before the main window on a 24-bit display"
focus "$MAIN_WIN"
wait_until 60 "the title screen" screen_is blue@10,60 blue@10,300 dark@250,60 dark@250,300
no_dialog || fail "a box stands over the title screen"
log "ok: no colour-depth box at 24 bits"

keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 picture@188,150,268,158 blue@10,60
arrow_at_row_0=$(pixels digest@36,146,68,178)

# Open the Game menu with the mouse, close it with Escape: the next Down moves
# the selection one row, Up brings it back.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WIN")"
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
sleep 1
keys Escape
sleep 0.5
keys Down
wait_until 20 "Down after the closed menu to move the cursor" \
  eval 'screenshot && [[ $(pixels digest@36,146,68,178) != "$arrow_at_row_0" ]]'
keys Up
wait_until 20 "Up to bring the cursor back" eval 'screenshot && [[ $(pixels digest@36,146,68,178) == "$arrow_at_row_0" ]]'
log "ok: keys act in the game once a menu is closed with Escape"

# The close box asks the Exit question; No goes on.
send_close_request "$MAIN_WIN"
wait_for_dialog 30 "the exit question after a close request"
question=$DIALOG_WIN
send_close_request "$MAIN_WIN"
sleep 1
find_dialog "$question" && fail "a second close request opened another box"
focus "$question"
keys n
wait_until 20 "the exit question to close" no_dialog
game_alive || fail "the game ended although the close request was answered No"
focus "$MAIN_WIN"
keys Down
wait_until 20 "the game to go on after No" \
  eval 'screenshot && [[ $(pixels digest@36,146,68,178) != "$arrow_at_row_0" ]]'
log "ok: No keeps the game"

send_close_request "$MAIN_WIN"
wait_for_dialog 30 "the exit question"
keys Return
wait_for_game_end 30
expect_eq "exit status after a close request answered Yes" "$GAME_STATUS" 0
