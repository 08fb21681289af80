#!/usr/bin/env bash
# The spine of a session: the game starts on its title screen with a fresh
# high-score file, New Game leads to the faller selection, the window refuses
# to close on a close request, and only Exit Game answered Yes ends the game.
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

# Make sure the close request we send is one a program does act on, so that
# the game surviving it means something.
if command -v xlogo >/dev/null; then
  xlogo >/dev/null 2>&1 &
  probe=$!
  # it does not name its process on its window, so find it by name
  wait_until 20 "a probe window" eval "xdotool search --onlyvisible --name '^xlogo$' >/dev/null"
  send_close_request "$(xdotool search --onlyvisible --name '^xlogo$' | head -n 1)"
  for _ in $(seq 40); do kill -0 "$probe" 2>/dev/null || break; sleep 0.25; done
  if kill -0 "$probe" 2>/dev/null; then kill "$probe"; fail "the close request does not close a plain X program"; fi
  wait "$probe" 2>/dev/null
fi

# The close box, the window system's close key and a logout all arrive as this
# request: the game must refuse it and go on.
send_close_request "$MAIN_WIN"
sleep 1 # nothing to poll for: the request must have no effect
game_alive || fail "the game ended on a close request"
find_main_window || fail "the main window went away on a close request"
# Frames still come and the keyboard still acts: Down moves the cursor.
hold_key_until Down 30 "the cursor to leave the first row after a close request" \
  eval 'screenshot && [[ $(pixels digest@36,146,68,178) != "$arrow_at_row_0" ]]'
log "ok: the close request was refused and the game goes on"

# Exit Game answered No changes nothing; answered Yes (the box's default
# button, so Return) it ends the game cleanly.
keys ctrl+x
wait_for_dialog 30 "the exit confirmation"
keys n
wait_until 20 "the exit confirmation to close" no_dialog
game_alive || fail "the game ended although Exit Game was answered No"
exit_game Return
