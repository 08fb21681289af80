#!/usr/bin/env bash
# CPU share of the running game on the title screen and during a jump, with
# real pacing, under a virtual X server; and the game's peak memory.
# Usage: bench/session_cpu.sh path/to/skyplunge [seconds per measurement]
set -euo pipefail

GAME="$(readlink -f "${1:?usage: session_cpu.sh path/to/skyplunge [seconds]}")"
SECONDS_EACH="${2:-5}"
WORK="$(mktemp -d)"
DISPLAY_NUMBER=97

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

Xvfb ":$DISPLAY_NUMBER" -screen 0 1024x768x16 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER" HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" SDL_AUDIODRIVER=dummy
sleep 1

"$WORK/skyplunge" >/dev/null 2>&1 &
GAME_PID=$!

ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
cpu_share() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(ticks)
    sleep "$SECONDS_EACH"
    after=$(ticks)
    awk -v a="$before" -v b="$after" -v hz="$hz" -v s="$SECONDS_EACH" 'BEGIN { printf "%.1f %%", 100 * (b - a) / hz / s }'
}

# The logo takes about five seconds; the title screen follows.
sleep 7
echo "title screen CPU: $(cpu_share)"

WINDOW=$(xdotool search --name '^Skyplungers$' | head -1)
xdotool windowfocus --sync "$WINDOW"
xdotool key F2
sleep 0.5
xdotool key space
sleep 6.5  # the introduction
echo "jump CPU: $(cpu_share)"
echo "peak memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$GAME_PID/status")"
