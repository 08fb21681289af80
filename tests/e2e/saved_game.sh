#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Saved games through the file dialogs: Save writes the seven records of the
# faller, level and score at the path typed, exactly as typed; Load restarts
# the saved level from its introduction; a file that is no saved game is
# refused with a message and the game goes on.
#
# Usage: saved_game.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
SAVES="$WORK/saves"
mkdir -p "$SAVES"
start_game
wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,60

INTRO=(picture@148,95,228,175 '!picture@70,130,134,194' blue@10,60 dark@250,300)
# The jump's scene (sea, course) fills the playfield, also where the
# gradients are black. A window that a dialog covered shows stale pixels
# until the game draws again, so the points must show a scene, not merely
# something other than black.
JUMP=(scene@250,300 scene@350,100 scene@20,330 scene@300,200 '!blue@10,60')

# The records of Corvan on the first level, then the score.
CORVAN_LEVEL_1=(int:4 int:4 text:cor_fall "text:Corvan Ashdown" int:1 "text:United Kingdom")

keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 blue@10,60
hold_key_until space 30 "the introduction" screen_is "${INTRO[@]}"

# Saved during the introduction: a new game's score is 0.
file_dialog F5 "$SAVES/run.spg"
wait_until 20 "the Save dialog to close" no_dialog
expect_records "$SAVES/run.spg" "${CORVAN_LEVEL_1[@]}" int:0 >/dev/null
log "ok: run.spg holds Corvan, level 1, score 0"

# Saved during the jump: no extension is added to the name, and the score
# holds the points of the jump so far.
wait_until 60 "the jump" screen_is "${JUMP[@]}"
file_dialog F5 "$SAVES/noext"
wait_until 20 "the Save dialog to close" no_dialog
[[ -e $SAVES/noext.spg ]] && fail "Save added an extension to the typed name"
score=$(expect_records "$SAVES/noext" "${CORVAN_LEVEL_1[@]}" int:any)
((score > 0)) || fail "a game saved during the jump holds score $score"
log "ok: noext holds Corvan, level 1, score $score"

# Load leads to the introduction of the saved level, from the running jump,
# with the saved values: saved again before the jump starts, they come out
# byte for byte as loaded (the score of the running jump is higher by now).
file_dialog F7 "$SAVES/noext"
wait_until 20 "the introduction of the loaded game" screen_is "${INTRO[@]}"
log "ok: loading noext shows the introduction"
file_dialog F5 "$SAVES/again.spg"
wait_until 20 "the Save dialog to close" no_dialog
if ! cmp -s "$SAVES/noext" "$SAVES/again.spg"; then
  keep_picture saved_again
  fail "the game saved after loading noext differs from it: level $(record_int "$SAVES/noext" 5) -> $(record_int "$SAVES/again.spg" 5), score $(record_int "$SAVES/noext" 7) -> $(record_int "$SAVES/again.spg" 7)"
fi
log "ok: the loaded game saved again is the same file"
wait_until 60 "the jump of the loaded game" screen_is "${JUMP[@]}"

# jump_goes_on WHAT: the jump is on the screen and moving: the altitude and
# score in its corner change with every frame.
jump_goes_on() {
  screenshot
  local before
  before=$(pixels digest@3,41,200,100)
  wait_until 20 "the jump to go on after $1" \
    eval 'screen_is "${JUMP[@]}" && [[ $(pixels digest@3,41,200,100) != "$before" ]]'
}

# A file of random bytes is no saved game: the game refuses it with a message
# box, and after Return the jump goes on where it stood.
python3 -c 'import random, sys; r = random.Random(1234); sys.stdout.buffer.write(bytes(r.randrange(256) for _ in range(1000)))' \
  >"$SAVES/junk.spg"
file_dialog F7 "$SAVES/junk.spg"
wait_for_dialog 30 "the message about junk.spg" "$FILE_DIALOG"
keys Return
wait_until 20 "the message about junk.spg to close" no_dialog
jump_goes_on "refusing junk.spg"
log "ok: junk.spg was refused and the jump goes on"

# A name that does not exist: the Open dialog itself objects, and after it is
# cancelled no file of that name has appeared and the jump goes on.
file_dialog F7 "$SAVES/missing.spg"
wait_for_dialog 30 "the warning about missing.spg" "$FILE_DIALOG"
keys Return
wait_until 20 "the warning about missing.spg to close" eval '! find_dialog "$FILE_DIALOG"'
focus "$FILE_DIALOG"
keys Escape
wait_until 20 "the Open dialog to close" no_dialog
[[ -e $SAVES/missing.spg ]] && fail "loading a missing file created it"
jump_goes_on "cancelling the Open dialog"
log "ok: missing.spg was refused, not created, and the jump goes on"

exit_game y
