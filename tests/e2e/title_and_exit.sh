#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The spine of a session: the game starts on its title screen with a fresh
# high-score file, New Game leads to the faller selection, and only Exit Game
# answered Yes ends the game (the close box: desktop_citizen.sh).
#
# Usage: title_and_exit.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
start_game
wait_for_main_window 60

# The title screen: a blue gradient falling to black from left to right.
wait_until 60 "the title screen" screen_is blue@10,60 blue@10,300 dark@250,60 dark@250,300
pixels '!picture@70,130,134,194' || fail "the title shows a portrait"

# The first start writes the default high score beside the program.
expect_records "$GAME_DIR/hiscore.dat" int:0 text:Zephyrmann
log "ok: hiscore.dat holds the default high score"

# F2 (New Game) leads to the selection: Corvan's portrait and his two bars.
keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 picture@188,150,268,158 \
  picture@188,164,268,172 blue@10,60
arrow_at_row_0=$(pixels digest@36,146,68,178)

# Exit Game answered No changes nothing; answered Yes (the box's default
# button, so Return) it ends the game cleanly.
keys ctrl+x
wait_for_dialog 30 "the exit confirmation"
keys n
wait_until 20 "the exit confirmation to close" no_dialog
game_alive || fail "the game ended although Exit Game was answered No"
exit_game Return
