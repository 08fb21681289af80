#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every performance figure of the game, from one run on this machine:
#   bash bench/run.sh
# Builds an optimised copy in build-bench/, then measures the frame costs
# (no sleeps, real drawing), the running game's CPU share and peak memory
# under a virtual X server, and the time to the first logo frame; it closes
# with a table of each figure against its goal. The browser version's figures
# (bench/web, in Chromium and Firefox) use build-web and the desktop build made here.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-bench
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DSKY_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target skyplunge frame_bench >/dev/null

echo "== Frame costs (CPU time per call, no sleeps) =="
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ./frame_bench --benchmark_min_time=0.5 \
    --benchmark_format=json 2>/dev/null) | python3 bench/report_frames.py | tee "$OUT/frames"

echo "== The running game (real pacing, virtual X server at 16 bits) =="
bash bench/session_cpu.sh "$BUILD/skyplunge" 5 | tee "$OUT/session"

DISPLAY_NUMBER="${BENCH_FIRST_DISPLAY:-96}"
Xvfb ":$DISPLAY_NUMBER" -screen 0 1024x768x16 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$OUT"' EXIT
sleep 1
for run in 1 2 3; do
    DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy python3 bench/first_frame.py "$BUILD/skyplunge"
done | tee "$OUT/first_frame"

echo "== The jump at each client size, depth 24, each presentation path =="
bash bench/present_cpu.sh "$BUILD/skyplunge" 3 2>/dev/null | tee "$OUT/present"

echo "== The browser version (build-web; bash setup.sh --web builds it) =="
# The system's Python: Firefox's driver needs its websockets module (python3-websockets).
/usr/bin/python3 bench/web/web_figures.py build-web "$BUILD/skyplunge" | tee "$OUT/web" || true
# Lighthouse from npm, pinned, installed into build-bench the first time.
(cd bench/web && /usr/bin/python3 lighthouse.py ../../build-web "../../$BUILD/lighthouse") | tee -a "$OUT/web" || true

echo "== Goals =="
python3 bench/goals.py "$OUT/frames" "$OUT/session" "$OUT/first_frame" "$OUT/present" "$OUT/web"
