#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# --replay-link: a link that cannot be replayed is told in a box, and the
# game then starts as usual; a good link (as Game > Share This Session...
# makes it) is replayed on the window and ends by itself, leaving the
# viewer's files as they were.
#
# Usage: shared_link.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# A link as the game writes one: the recording deflated (raw) in URL-safe base64.
link_of() {
  python3 -c 'import base64, sys, zlib
z = zlib.compressobj(9, zlib.DEFLATED, -15)
data = z.compress(sys.argv[2].encode()) + z.flush()
print(sys.argv[1] + "#session=" + base64.urlsafe_b64encode(data).decode().rstrip("="))' "$@"
}

good=$(link_of "http://127.0.0.1:8000/" $'version 1\npass\npass menu=NewGame\npass repeat=40\n')
mangled="${good:0:$((${#good} - 6))}"

MAIN_WIN="" # the box comes before the window
start_game --replay-link "$mangled"
wait_until 60 "the box about the link" find_dialog
focus "$DIALOG_WIN"
title=$(window_title "$DIALOG_WIN")
expect_eq "the box's title" "$title" "Skyplungers"
keys Return
wait_for_main_window 60
wait_until 60 "the title screen after the box" screen_is blue@10,60 dark@250,60
grep -q "the shared link" "$WORK/game.log" || fail "the log does not name the shared link: $(cat "$WORK/game.log")"
# The game plays as usual: a New Game reaches the selection.
keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 blue@10,60
exit_game y
log "ok: a mangled link gets a box, then the game"

cp "$WORK/config/skyplunge.ini" "$WORK/ini.before"
start_game --replay-link "${good#*#}"
wait_for_main_window 60
wait_until 60 "the replayed New Game" screen_is picture@70,130,134,194 blue@10,60
wait_for_game_end 60
expect_eq "exit status of the replay" "$GAME_STATUS" 0
cmp -s "$WORK/config/skyplunge.ini" "$WORK/ini.before" || fail "the replay changed the viewer's settings"
log "ok: a link's session replays and ends by itself"
