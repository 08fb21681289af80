#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a test program on a private X server at depth 24 (Mesa draws its
# OpenGL there in software), or XVFB_DEPTH. XVFB_DISPLAY picks the display
# number; without it the server takes a free one.
# Usage: under_xvfb.sh PROGRAM [ARGUMENT...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "missing tool: Xvfb (bash setup.sh --test installs it)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT
mkfifo "$WORK/displayfd"
if [[ -n ${XVFB_DISPLAY:-} ]]; then
  Xvfb ":$XVFB_DISPLAY" -screen 0 1600x1200x"${XVFB_DEPTH:-24}" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  number=$XVFB_DISPLAY
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$number ]] && break; sleep 0.1; done
else
  Xvfb -displayfd 3 -screen 0 1600x1200x"${XVFB_DEPTH:-24}" -nolisten tcp 3>"$WORK/displayfd" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  read -r -t 20 number <"$WORK/displayfd" || { cat "$WORK/xvfb.log" >&2; exit 1; }
fi
DISPLAY=":$number" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$@"
