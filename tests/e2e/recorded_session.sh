#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The command line's answers without a window, then a short real session
# recorded with --record: New Game, Corvan chosen, some
# steering, a jump without the parachute that fails, the name typed into the
# high-score dialog, Exit Game. Then the same program replays the recording
# with --replay on the window, from a folder without hiscore.dat: it must end
# by itself and leave the viewer's files as they were: no hiscore.dat written,
# the settings file unchanged.
#
# Usage: recorded_session.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
RECORDING="$WORK/session.rec"

# The command line answers before any window opens: no display is needed.
# expect_refusal STATUS MESSAGE ARGUMENT...
expect_refusal() {
  local status=$1 message=$2
  shift 2
  timeout 20 env -u DISPLAY ASAN_OPTIONS=detect_leaks=0 "$GAME_BIN" "$@" >"$WORK/out" 2>"$WORK/err"
  local got=$?
  ((got == status)) || fail "skyplunge $*: exit status $got, expected $status"
  grep -qF "$message" "$WORK/err" || fail "skyplunge $*: no '$message' on standard error: $(cat "$WORK/err")"
}
expect_refusal 2 "unknown option '--bogus'" --bogus
expect_refusal 1 "cannot open $WORK/none.rec: No such file or directory" --replay "$WORK/none.rec"
printf 'version 1\npass keys=sideways\n' >"$WORK/bad.rec"
expect_refusal 1 "line 2: unknown key: sideways" --replay "$WORK/bad.rec"
# A pipe or a device as the new recording would block or swallow it.
mkfifo "$WORK/pipe.rec"
expect_refusal 1 "cannot write $WORK/pipe.rec: it is a named pipe, not a regular file" --record "$WORK/pipe.rec"
expect_refusal 1 "cannot write /dev/null: it is a character device" --record /dev/null
version=$(env -u DISPLAY ASAN_OPTIONS=detect_leaks=0 "$GAME_BIN" --version) || fail "--version failed"
[[ $version =~ ^skyplunge\ [0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
log "ok: the command line answers without a window ($version)"

start_game --record "$RECORDING"
wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,60
[[ $(head -c 100 "$RECORDING") == *"version 1"* ]] || fail "the recording has no head while the game runs"

keys F2
wait_until 30 "the faller selection" screen_is picture@70,130,134,194 blue@10,60
hold_key_until space 30 "the introduction" \
  screen_is picture@148,95,228,175 '!picture@70,130,134,194' blue@10,60 dark@250,300
wait_until 60 "the jump" screen_is scene@250,300 scene@350,100 scene@20,330 scene@300,200 '!blue@10,60'
# Steering: Left for a second, then Up, each held over many frames.
xdotool keydown Left
sleep 1
xdotool keyup Left keydown Up
sleep 1
xdotool keyup Up
log "steered"

wait_until 150 "the game-over screen" screen_is red@10,60 red@10,300 dark@250,60 dark@250,300
wait_for_dialog 30 "the high-score dialog"
name_the_holder() {
  focus "$1"
  type_text "Ada Lovely"
  keys Return
  wait_until 20 "the high-score dialog to close" eval "! game_windows | grep -qx '$1'"
}
name_the_holder "$DIALOG_WIN"
wait_until 30 "the title screen after OK" screen_is blue@10,60 blue@10,300 dark@250,60
# The score stood still from the verdict on, so nothing asks for a name again.
no_dialog || fail "the high-score dialog opened again after OK"
focus "$MAIN_WIN"
exit_game y

grep -q "dialog=hiscore:Ada%20Lovely" "$RECORDING" || fail "the typed name is not in the recording"
grep -q "keys=left" "$RECORDING" || fail "the steering is not in the recording"
grep -q "menu=Exit" "$RECORDING" || fail "Exit Game is not in the recording"
cp "$RECORDING" "$E2E_ARTEFACTS/recorded_session.rec"
recorded_name=$(record_text "$GAME_DIR/hiscore.dat" 2)
recorded_score=$(record_int "$GAME_DIR/hiscore.dat" 1)
expect_eq "holder after the session" "$recorded_name" "Ada Lovely"
mv "$GAME_DIR/hiscore.dat" "$WORK/hiscore.recorded"
log "recorded: $(grep -c '^pass' "$RECORDING") passes, high score $recorded_score"

# The replay: no keys from here on; the game ends when the recording does.
# The viewer's own settings, which the replay must leave as they are.
printf '[Options]\nDifficulty=3\nMusic=False\n\n[Window]\nWidth=377\nHeight=337\n' >"$WORK/config/skyplunge.ini"
cp "$WORK/config/skyplunge.ini" "$WORK/ini.before"
start_game --replay "$RECORDING"
wait_for_main_window 60
# The viewer's keys do not reach the game: the replay goes on as recorded.
keys F2 space Right F3
wait_for_game_end 240
expect_eq "exit status of the replay" "$GAME_STATUS" 0
# A replay is a guest: the high score it set and the options it changed
# stayed in its own copy of the files.
[[ ! -e $GAME_DIR/hiscore.dat ]] || fail "the replay wrote the viewer's hiscore.dat"
cmp -s "$WORK/config/skyplunge.ini" "$WORK/ini.before" || fail "the replay changed the viewer's settings"
log "ok: the replay ended by itself and left the viewer's files as they were"
