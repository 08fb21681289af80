#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed game: `cmake --install` lays out the program in games/, its
# pictures and tunes in share/games/skyplunge/, a menu entry and icons; started
# by a user who cannot write the game's folders, it finds its pictures from
# its own folder, starts, and keeps its high-score file in that user's data
# folder.
# Usage: installed_game.sh BUILD_DIR/skyplunge [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"

e2e_begin "$@"
BUILD_DIR=$(dirname "$GAME_BIN")
PREFIX="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install failed: $(tail -5 "$WORK/install.log")"

PROGRAM="$PREFIX/games/skyplunge"
GAME_HOME="$PREFIX/share/games/skyplunge"
[[ -x $PROGRAM && ! -L $PROGRAM ]] || fail "no program at $PROGRAM"
(($(ls "$GAME_HOME"/graphics/*.bmp | wc -l) >= 19)) || fail "pictures missing from $GAME_HOME/graphics"
(($(ls "$GAME_HOME"/sound/*.mid | wc -l) == 3)) || fail "tunes missing from $GAME_HOME/sound"
DESKTOP="$PREFIX/share/applications/skyplunge.desktop"
grep -qx 'Exec=skyplunge' "$DESKTOP" && grep -qx 'Icon=skyplunge' "$DESKTOP" || fail "menu entry incomplete"
for size in 32x32 256x256; do
  [[ -s $PREFIX/share/icons/hicolor/$size/apps/skyplunge.png ]] || fail "no $size icon"
done
log "installed layout complete"

# A player who may read but not write the game's folder.
PLAYER_HOME="$WORK/player"
mkdir -p "$PLAYER_HOME/runtime"
keep_window_at_1x "$PLAYER_HOME/config"
chown -R nobody "$PLAYER_HOME"
chmod 700 "$PLAYER_HOME/runtime"
chmod 755 "$WORK"
chmod -R a+rX "$PREFIX"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$PLAYER_HOME" XDG_DATA_HOME="$PLAYER_HOME/data" XDG_CONFIG_HOME="$PLAYER_HOME/config" \
  XDG_RUNTIME_DIR="$PLAYER_HOME/runtime" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
  DISPLAY="$DISPLAY" "$PROGRAM" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
log "installed game started as nobody (pid $GAME_PID)"

wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 dark@250,300
[[ -s $PLAYER_HOME/data/skyplunge/hiscore.dat ]] || fail "no hiscore.dat in the player's data folder"
[[ ! -e $GAME_HOME/hiscore.dat && ! -e $PREFIX/games/hiscore.dat ]] || fail "hiscore.dat was written into the game's folders"
expect_eq "holder in the new file" "$(record_text "$PLAYER_HOME/data/skyplunge/hiscore.dat" 2)" "Zephyrmann"
log "PASS"
