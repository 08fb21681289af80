#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game on a Wayland desktop: Weston's headless output (pixman) of
# 1920 x 1080 under its desktop shell's 32-pixel panel, the game on Qt's
# Wayland platform with Qt's own title bar. There Qt reports the whole output
# as free and the compositor places the window, so the window's place is read
# from Weston's own screenshots (its screenshooter, allowed by --debug):
# - a first start lies wholly on the output, decorations and all, and shows
#   an exact whole multiple of the picture, and keeps no size;
# - four times the picture kept from a larger screen opens at the largest
#   multiple that fits, wholly on the output;
# - full screen (the state F11 leaves in the settings: the headless output
#   has no keyboard) covers the whole output, panel included.
# Each start ends as a desktop ends it, by SIGTERM, with status 0.
#
# Usage: wayland_window.sh GAME_BINARY [ARTEFACT_DIR]
source "$(dirname "$0")/lib.sh"
e2e_folder "$1" "${2:-}" weston weston-screenshooter
SETTINGS="$WORK/config/skyplunge.ini"
# Colours no window of the game has, so the window is all the rest.
BACKGROUND=3f7f5f PANEL=c03030 PANEL_ROWS=32

# grab: Weston's screenshot of the whole output, as $SHOT and $SHOT.ppm.
grab() {
  rm -rf "$WORK/shots" && mkdir "$WORK/shots" &&
    (cd "$WORK/shots" && weston-screenshooter >/dev/null 2>&1) &&
    convert "$WORK"/shots/*.png -depth 8 -write "$SHOT" "ppm:$SHOT.ppm"
}

panel_shown() {
  grab && [[ $(convert "$SHOT" -format '%[hex:p{0,0}]' info:) == "${PANEL^^}"* ]]
}

start_weston() {
  export XDG_RUNTIME_DIR="$WORK/runtime" WAYLAND_DISPLAY="sky-e2e-$$"
  unset DISPLAY
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  cat >"$WORK/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff$BACKGROUND
panel-color=0xff$PANEL
panel-position=top
locking=false
animation=none
startup-animation=none
INI
  weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 --socket="$WAYLAND_DISPLAY" \
    --debug --config="$WORK/weston.ini" --log="$WORK/weston.log" >/dev/null 2>&1 &
  WESTON_PID=$!
  wait_until 30 "Weston's panel" panel_shown
  log "Weston on $WAYLAND_DISPLAY (pid $WESTON_PID)"
}

# window_placed MULTIPLE: the window lies wholly on the output, showing the
# title screen at MULTIPLE times.
window_placed() {
  grab && python3 "$E2E_DIR/wayland_screen.py" window "$SHOT.ppm" $BACKGROUND $PANEL_ROWS >"$WORK/place" 2>"$WORK/why" &&
    read -r X Y WIDTH HEIGHT K <"$WORK/place" && { ((K == $1)) || { echo "at ${K}x" >"$WORK/why" && false; }; }
}

# end_by_sigterm NAME: keeps the last screenshot as NAME.png, then ends the
# game as a logout does; it must end by itself with status 0.
end_by_sigterm() {
  cp "$SHOT" "$E2E_ARTEFACTS/$1.png"
  kill -TERM "$GAME_PID"
  wait_for_game_end 30
  expect_eq "exit status after SIGTERM" "$GAME_STATUS" 0
}

start_weston
export GAME_QPA=wayland

E2E_FIRST_START=1 start_game
wait_until 90 "a first start wholly on the output at 2x" window_placed 2
log "ok: first start: window $WIDTH x $HEIGHT at $X,$Y, the picture at ${K}x"
end_by_sigterm wayland-first-start
if grep -qs '^Width=' "$SETTINGS"; then fail "a first start wrote its size: $(cat "$SETTINGS")"; fi

printf '[Window]\nWidth=1508\nHeight=1348\n' >"$SETTINGS"
start_game
wait_until 90 "a kept 4x wholly on the output at 2x" window_placed 2
log "ok: kept 4x: window $WIDTH x $HEIGHT at $X,$Y, the picture at ${K}x"
end_by_sigterm wayland-kept-4x

printf '[Window]\nWidth=377\nHeight=337\nFullScreen=True\n' >"$SETTINGS"
start_game
wait_until 90 "full screen over the whole output" eval 'grab && python3 "$E2E_DIR/wayland_screen.py" fills "$SHOT.ppm" $BACKGROUND $PANEL 2>"$WORK/why"'
log "ok: full screen covers the output"
end_by_sigterm wayland-full-screen
log "PASS"
