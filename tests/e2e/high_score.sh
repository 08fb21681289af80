#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A whole first session: Corvan jumps and never opens his parachute. The
# failed landing shows the red game-over screen and, since any score beats the
# default high score of 0, the name dialog. The name typed there, with a space
# in it, is the dialog's alone: the verdict stays until OK, which stores the
# verdict's score with the name and brings the title screen back, cleared of
# every trace of the jump.
#
# Usage: high_score.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
start_game
wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,60
# The title's lowest rows (the maker's lines), to compare after the jump.
footer() { screenshot && pixels digest@3,329,380,378 2>/dev/null; }
fresh_footer=$(footer)

keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 blue@10,60
# Space chooses the faller under the cursor, Corvan in the first row; a key
# that changed the screen is not seen again until it is released, so holding
# Space until the introduction shows opens no parachute.
hold_key_until space 30 "the introduction" \
  screen_is picture@148,95,228,175 '!picture@70,130,134,194' blue@10,60 dark@250,300

# The jump: the sea fills the playfield, also where the gradients are black.
wait_until 60 "the jump" screen_is scene@250,300 scene@350,100 scene@20,330 scene@300,200 '!blue@10,60'
log "the jump has begun"

# 270 frames of free fall and 60 of touchdown, then the judgement.
wait_until 150 "the game-over screen" screen_is red@10,60 red@10,300 dark@250,60 dark@250,300
wait_for_dialog 30 "the high-score dialog"
[[ $(window_title "$DIALOG_WIN") == "Highscore!" ]] || fail "the dialog's caption is \"$(window_title "$DIALOG_WIN")\", not Highscore! whole"
keep_picture game-over

# The space typed into the name box does not act as the game's Space.
focus "$DIALOG_WIN"
type_text "Ada Byron"
sleep 0.5
screen_is red@10,60 dark@250,60 || fail "a key typed into the name box acted on the game"
find_dialog || fail "the high-score dialog closed while the name was typed"
keys Return # in the name box: OK
wait_until 20 "the high-score dialog to close" eval "! game_windows | grep -qx '$DIALOG_WIN'"
wait_until 30 "the title screen after OK" screen_is blue@10,60 blue@10,300 dark@250,60
# The score stood still from the verdict on, so nothing asks for a name again.
no_dialog || fail "the high-score dialog opened again after OK"
expect_eq "high-score holder in hiscore.dat" "$(record_text "$GAME_DIR/hiscore.dat" 2)" "Ada Byron"
# The 330 frames up to and with the verdict, at 5 points a frame.
expect_eq "high score in hiscore.dat" "$(record_int "$GAME_DIR/hiscore.dat" 1)" 1650
wait_until 10 "the title's lowest rows as at a fresh start" eval '[[ $(footer) == "$fresh_footer" ]]'

# With no window manager the closed dialog leaves the keyboard nowhere; a
# player would click the window.
focus "$MAIN_WIN"
exit_game y
