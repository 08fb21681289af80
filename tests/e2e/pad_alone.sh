#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A whole session with a gamepad alone, no key pressed at all: Start on the
# title turns the pad on and starts a game, A chooses Corvan, Back pauses and
# resumes the jump, the parachute stays shut and the name of the new high
# score is picked letter by letter; the pad's Guide button opens the menu
# bar, whose Exit Game is answered No with B, then Yes with A.
# The pad is the game's own virtual one (SKY_TEST_PAD): this script writes
# its controls into a FIFO, one "NAME VALUE" line each.
#
# Usage: pad_alone.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

PAD="$WORK/pad"
mkfifo "$PAD"
exec 7<>"$PAD" # read and write: a write never waits for the game to open it
pad_set() { printf '%s\n' "$@" >&7; }
# pad_press CONTROL...: each pressed and let go in turn, as a thumb does,
# long enough for the window's readings (every 25 ms) and short of the
# d-pad's repeat (400 ms).
pad_press() {
  local control
  for control in "$@"; do
    pad_set "$control 1"
    sleep 0.2
    pad_set "$control 0"
    sleep 0.2
  done
}
# pad_hold_until CONTROL SECONDS WHAT COMMAND...: held until its effect shows.
pad_hold_until() {
  local control=$1
  shift
  pad_set "$control 1"
  wait_until "$@"
  pad_set "$control 0"
}

export SKY_TEST_PAD=$PAD
start_game
wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,60
grep -q ': a virtual pad reads it' "$WORK/game.log" || fail "the game attached no virtual pad"

# The pad's first press turns the joystick option on and acts: New Game.
pad_press start
wait_until 30 "the faller selection after Start" screen_is picture@70,130,134,194 blue@10,60
grep -qx 'Joystick=True' "$WORK/config/skyplunge.ini" || fail "the pad's first press did not keep the joystick option on"
# A chooses the faller under the cursor, Corvan; held until the screen
# changes, it opens no parachute.
pad_hold_until a 30 "the introduction after A" \
  screen_is picture@148,95,228,175 '!picture@70,130,134,194' blue@10,60 dark@250,300
wait_until 60 "the jump" screen_is scene@250,300 scene@350,100 '!blue@10,60'
log "the jump has begun"

# Back pauses (the playfield gives way to the paused picture) and resumes.
pad_press back
wait_until 20 "the paused picture after Back" screen_is blue@10,60 '!scene@250,300' '!scene@350,100'
keep_picture pad-paused
sleep 1
screen_is blue@10,60 '!scene@250,300' '!scene@350,100' || fail "the jump went on while paused"
# A tap let go before the window's next reading (as while the game sleeps)
# is a press all the same.
pad_set "back 1" "back 0"
wait_until 20 "the jump again after a quick Back" screen_is scene@250,300 scene@350,100
log "ok: Back paused and resumed the jump"

wait_until 150 "the game-over screen" screen_is red@10,60 red@10,300 dark@250,60 dark@250,300
wait_for_dialog 30 "the high-score dialog"
# The letter picker: Up turns an empty place to A and on through the
# alphabet, Right moves to the next place.
pad_press dpup dpright dpup dpup dpright dpup dpup dpup
sleep 0.5
screen_is red@10,60 dark@250,60 || fail "the pad acted on the game while the name box had it"
keep_picture pad-name
# The picker's own line under the box's button, in its smaller type.
read -r width height < <(window_size "$DIALOG_WIN")
expect_text_lines 9 "the letter picker's line" "$DIALOG_WIN" 0 $((height - 20)) "$width" "$height"
pad_press a
wait_until 20 "the high-score dialog to close" eval "! game_windows | grep -qx '$DIALOG_WIN'"
wait_until 30 "the title screen after OK" screen_is blue@10,60 blue@10,300 dark@250,60
expect_eq "high-score holder in hiscore.dat" "$(record_text "$GAME_DIR/hiscore.dat" 2)" "ABC"

# Guide opens the Game menu; Up from the top reaches its last item, Exit
# Game; A chooses it and B answers its question No.
exit_from_menu() {
  pad_press guide
  wait_for_dialog 20 "the Game menu after Guide"
  local menu=$DIALOG_WIN
  pad_press dpup a
  wait_for_dialog 20 "the exit question" "$menu"
}
exit_from_menu
keep_picture pad-exit-question
pad_press b
wait_until 20 "the exit question to close" no_dialog
sleep 0.5
game_alive || fail "the game ended after No"
screen_is blue@10,60 dark@250,60 || fail "the title is gone after No"
log "ok: B answered the exit question No"
exit_from_menu
pad_press a
wait_for_game_end 30
expect_eq "exit status after Exit Game and A" "$GAME_STATUS" 0
log "PASS"
