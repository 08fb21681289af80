#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Options -> Whole Multiples Only: in a window of no whole multiple the
# picture is the largest whole multiple that fits, exact blocks of the 1x
# picture, centred in black; the choice is kept for the next start.
#
# Usage: whole_multiples.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
SETTINGS="$WORK/config/skyplunge.ini"

title_screen() { screen_is blue@10,60 blue@10,300 dark@250,60 dark@250,300; }
shown_whole() { screenshot && python3 "$E2E_DIR/whole_multiples.py" "$WORK/one.ppm" "$SHOT.ppm" >"$WORK/why"; }

start_game
wait_for_main_window 60
wait_until 60 "the title screen" title_screen
cp "$SHOT.ppm" "$WORK/one.ppm"
read -r _ height < <(window_size "$MAIN_WIN")
MENU_BAR=$((height - CLIENT_H))

# 900 x 700 holds 2x (754 x 674) with 146 and 26 pixels to spare.
xdotool windowmove "$MAIN_WIN" 0 0
xdotool windowsize "$MAIN_WIN" 900 $((700 + MENU_BAR))
CLIENT_W=900 CLIENT_H=700
wait_until 20 "the window at 900 x 700 client pixels" find_main_window
focus "$MAIN_WIN"
keys alt+o w
wait_until 30 "2x exact blocks centred in black" shown_whole
log "ok: $(cat "$WORK/why")"
keep_picture whole-multiples-only
grep -qx 'WholeMultiplesOnly=True' "$SETTINGS" || fail "the option is not kept in $SETTINGS"
exit_game Return

# The next start keeps both the size and the option.
start_game
wait_for_main_window 60
wait_until 30 "2x exact blocks centred in black after a restart" shown_whole
log "ok: restarted: $(cat "$WORK/why")"

# Off again, the picture fills the height with sharp bilinear scaling.
focus "$MAIN_WIN"
keys alt+o w
wait_until 20 "the option off" grep -qx 'WholeMultiplesOnly=False' "$SETTINGS"
wait_until 20 "the picture no longer a whole multiple" eval '! shown_whole'
exit_game Return
