#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CPU share of the running game on the title screen and during a jump, with
# real pacing, under a virtual X server; and the game's peak memory.
# Usage: bench/session_cpu.sh path/to/skyplunge [seconds per measurement] [WxH [depth]]
# With a client size, the window opens at that size on a large screen of the
# given depth (24 unless told); without, at 1x on a 1024 x 768 screen at 16
# bits. SKY_PRESENT in the environment picks the presentation path;
# BENCH_DISPLAY the X display number (97 unless told).
set -euo pipefail

GAME="$(readlink -f "${1:?usage: session_cpu.sh path/to/skyplunge [seconds] [WxH [depth]]}")"
SECONDS_EACH="${2:-5}"
CLIENT_SIZE="${3:-}"
DEPTH="${4:-24}"
WORK="$(mktemp -d)"
DISPLAY_NUMBER="${BENCH_DISPLAY:-97}"
SCREEN=1024x768x16
# A first start would open at the largest whole multiple the screen holds
# (2x on 1024 x 768): the window's size is always given, 1x unless told.
if [ -n "$CLIENT_SIZE" ]; then
    SCREEN="3840x2400x$DEPTH"
else
    CLIENT_SIZE=377x337
fi
mkdir -p "$WORK/config"
printf '[Window]\nWidth=%s\nHeight=%s\n' "${CLIENT_SIZE%x*}" "${CLIENT_SIZE#*x}" >"$WORK/config/skyplunge.ini"

cleanup() {
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# A private copy, so the build folder's high-score file is not touched.
cp "$GAME" "$WORK/skyplunge"
ln -s "$(dirname "$GAME")/graphics" "$WORK/graphics"
ln -s "$(dirname "$GAME")/sound" "$WORK/sound"

Xvfb ":$DISPLAY_NUMBER" -screen 0 "$SCREEN" -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER" HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" SDL_AUDIODRIVER=dummy
sleep 1

"$WORK/skyplunge" >"$WORK/game.log" 2>&1 &
GAME_PID=$!

# Start-up may show a box before the window (the colour depth at 24 bits):
# answer it as a player would, until the main window, taller than any box, is up.
height_of() { xwininfo -id "$1" 2>/dev/null | awk '/Height:/ {print $2}'; }
for _ in $(seq 80); do
    sleep 0.25
    shown=no
    for window in $(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null); do
        if [ "$(height_of "$window")" -ge 337 ] 2>/dev/null; then
            shown=yes
        else
            xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
        fi
    done
    [ "$shown" = yes ] && break
done

# Processor ticks of the whole game, of its main thread (the game loop,
# drawing and presenting) and of the music: the thread that renders the tunes
# and the audio thread that plays them.
ticks() {
    local total main audio=0 task
    total=$(awk '{print $14 + $15}' "/proc/$GAME_PID/stat")
    main=$(awk '{print $14 + $15}' "/proc/$GAME_PID/task/$GAME_PID/stat")
    for task in /proc/"$GAME_PID"/task/*; do
        if grep -qE '^(SDLAudio|TuneRenderer)' "$task/comm" 2>/dev/null; then
            audio=$((audio + $(awk '{print $14 + $15}' "$task/stat")))
        fi
    done
    echo "$total $main $audio"
}
cpu_share() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(ticks)
    sleep "$SECONDS_EACH"
    after=$(ticks)
    echo "$before $after" | awk -v hz="$hz" -v s="$SECONDS_EACH" '{
        f = 100 / hz / s
        printf "%.1f %% of a core (game loop %.1f %%, music %.1f %%)", ($4 - $1) * f, ($5 - $2) * f, ($6 - $3) * f }'
}

# The logo takes about five seconds, longer where each frame is slow to
# reach the screen (OpenGL drawn on the processor of a busy machine); the
# title screen follows, its left column a strong blue.
WINDOW=$(xdotool search --onlyvisible --name '^Skyplungers$' | head -1)
title_shown() {
    xwd -id "$WINDOW" -silent | convert xwd:- -crop 1x1+4+60 -depth 8 txt:- 2>/dev/null |
        grep -qE '\((0|[0-9]|[1-6][0-9]),(0|[0-9]|[1-6][0-9]),(1[6-9][0-9]|2[0-9][0-9])\)'
}
sleep 6
for _ in $(seq 120); do title_shown && break; sleep 0.5; done
echo "title screen CPU: $(cpu_share)"

xdotool windowfocus --sync "$WINDOW"
xdotool key F2
sleep 0.5
# The game polls held keys once a pass: hold Space long enough to be seen.
xdotool keydown space
sleep 0.4
xdotool keyup space
sleep 6.5  # the introduction
echo "jump CPU: $(cpu_share)"
if [ -n "$CLIENT_SIZE" ]; then
    echo "window with its menu bar: $(xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"
    grep -h '^skyplunge: present' "$WORK/game.log" || true
fi
echo "peak memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$GAME_PID/status")"
