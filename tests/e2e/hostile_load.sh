#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Load Game of files that are no saved games and could once hang the game or
# eat its memory: /dev/zero, a named pipe and a sparse 3 GB file. Each is
# refused at once with a message that says why, the game stays small, and it
# answers F2 afterwards.
#
# Usage: hostile_load.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
HOSTILE="$WORK/hostile"
mkdir -p "$HOSTILE"
mkfifo "$HOSTILE/pipe.spg"
truncate -s 3G "$HOSTILE/huge.spg"

start_game
wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,60

# peak_memory_mib: the game's largest resident size so far.
peak_memory_mib() { awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$GAME_PID/status"; }
# Far below what reading a 3 GB file or /dev/zero whole would take, and well
# above the game's own size under the sanitizers.
MEMORY_LIMIT_MIB=1024

# refuse PATH REASON: Load Game of PATH gives a message box, and the game's
# log gives the reason.
refuse() {
  file_dialog F7 "$1"
  wait_for_dialog 30 "the message about $1" "$FILE_DIALOG"
  grep -q "$1: $2" "$WORK/game.log" || fail "the log gives no reason '$2' for $1"
  keys Return
  wait_until 20 "the message about $1 to close" no_dialog
  local peak
  peak=$(peak_memory_mib)
  ((peak < MEMORY_LIMIT_MIB)) || fail "the game grew to $peak MiB loading $1"
  log "ok: $1 refused ($2), peak memory $peak MiB"
}

refuse /dev/zero "it is a character device, not a regular file"
refuse "$HOSTILE/pipe.spg" "it is a named pipe, not a regular file"
refuse "$HOSTILE/huge.spg" "it is 3221225472 bytes long"

keys F2
wait_until 30 "the faller selection after the refusals" screen_is picture@70,130,134,194 blue@10,60
log "ok: the game answers F2 after the refusals"

exit_game y
