#!/usr/bin/env bash
# A whole first session: Corvan jumps and never opens his parachute. The
# failed landing shows the red game-over screen and, since any score beats the
# default high score of 0, the name dialog; its OK stores the score with the
# typed name and brings the title screen back.
#
# Usage: high_score.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
start_game
wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,60

keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 blue@10,60
# Space chooses the faller under the cursor, Corvan in the first row; the
# introduction reads no keys, so holding Space until it shows is harmless.
hold_key_until space 30 "the introduction" \
  screen_is picture@148,95,228,175 '!picture@70,130,134,194' blue@10,60 dark@250,300

# The jump: the sea fills the playfield, also where the gradients are black.
wait_until 60 "the jump" screen_is scene@250,300 scene@350,100 scene@20,330 scene@300,200 '!blue@10,60'
log "the jump has begun"

# 270 frames of free fall and 60 of touchdown, then the judgement.
wait_until 150 "the game-over screen" screen_is red@10,60 red@10,300 dark@250,60 dark@250,300
wait_for_dialog 30 "the high-score dialog"
[[ $(window_title "$DIALOG_WIN") == Highscore!* ]] || fail "the dialog is not the high-score dialog"
keep_picture game-over

# name_the_holder DIALOG: type the name; Return in the name box presses OK.
name_the_holder() {
  focus "$1"
  type_text Ada
  keys Return
  wait_until 20 "the high-score dialog to close" eval "! game_windows | grep -qx '$1'"
}
name_the_holder "$DIALOG_WIN"
wait_until 30 "the title screen after OK" screen_is blue@10,60 blue@10,300 dark@250,60
# OK usually runs inside the yields of a judged frame's gradient; that frame
# then goes on to check the high score once more with a score 5 points higher
# and opens the dialog afresh, empty. The title screen that follows judges
# nothing, so it opens at most once more; a player fills it in again.
if find_dialog; then
  log "the high-score dialog opened again after OK"
  name_the_holder "$DIALOG_WIN"
fi
no_dialog || fail "the high-score dialog keeps opening on the title screen"
expect_eq "high-score holder in hiscore.dat" "$(record_text "$GAME_DIR/hiscore.dat" 2)" Ada
score=$(record_int "$GAME_DIR/hiscore.dat" 1)
# At least the free fall and the touchdown at 5 points a frame; the score
# goes on growing while the dialog is open.
((score >= 1650)) || fail "high score $score in hiscore.dat, expected at least 1650"
log "ok: hiscore.dat holds $score for Ada"

# With no window manager the closed dialog leaves the keyboard nowhere; a
# player would click the window.
focus "$MAIN_WIN"
exit_game y
