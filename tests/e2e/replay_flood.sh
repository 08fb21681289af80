#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A small recording that misfits at every pass without end (two billion
# passes of 4,096 presses on a closed dialog and 4,096 unused draws each)
# replayed by the real program: its memory stays bounded and standard error
# holds the first 100 problems and one line more, whatever the time.
#
# Usage: replay_flood.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
FLOOD="$WORK/flood.rec"
PEAK_LIMIT_KIB=$((300 * 1024))
MOST_LINES=120

{
  printf 'version 1\npass repeat=2000000000'
  for ((i = 0; i < 4096; i++)); do printf ' dialog=hiscore-close'; done
  printf ' rnd=0.5'
  for ((i = 1; i < 4096; i++)); do printf ',0.5'; done
  printf '\n'
} >"$FLOOD"
log "in $WORK: flood recording: $(stat -c %s "$FLOOD") bytes"

# AddressSanitizer keeps up to 256 MB of freed memory out of use to catch
# late reads; what is measured here is the game's own, so that pool stays small.
GAME_ASAN_OPTIONS=quarantine_size_mb=16
start_game --replay "$FLOOD"
wait_for_main_window 60
wait_until 120 "the first pass of the replay" grep -q "only the first 100 are told" "$WORK/game.log"
# Passes go by at the game's pace; each adds 4,096 problems to the count.
for ((second = 0; second < 20; second++)); do
  game_alive || fail "the replay ended: $(tail -5 "$WORK/game.log")"
  sleep 1
done
peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$GAME_PID/status")
lines=$(wc -l <"$WORK/game.log")
told=$(grep -c "does not fit the game" "$WORK/game.log")
log "after 20 s: peak ${peak} KiB, ${lines} lines on standard error, ${told} problems told"
((peak < PEAK_LIMIT_KIB)) || fail "peak memory ${peak} KiB, more than ${PEAK_LIMIT_KIB} KiB"
((lines <= MOST_LINES)) || fail "${lines} lines on standard error: $(tail -3 "$WORK/game.log")"
((told == 100)) || fail "${told} problems told, not 100"
log "ok: the flood stays bounded"
