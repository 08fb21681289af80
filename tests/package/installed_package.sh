#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The package as a player gets it: installed with apt, the game started by the
# command of its menu entry from an ordinary user's PATH, as user nobody, who
# cannot write where the package put the game. It reaches the title screen
# with its pictures and window icon, keeps hiscore.dat in that user's data
# folder, and leaves nothing behind when the package is removed.
# Usage: installed_package.sh PACKAGE_BUILD_DIR [ARTEFACT_DIR]
source "$(dirname "$0")/../e2e/lib.sh"

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: installing a package needs root; CI runs as root on a throwaway machine" >&2
    exit 77
fi
# The program and its data, installed together as the README says.
mapfile -t debs < <(ls "$1"/skyplunge*.deb 2>/dev/null)
((${#debs[@]} == 2)) || { echo "FAIL: not the two packages in $1: ${debs[*]}" >&2; exit 1; }
DEB=$(ls "$1"/skyplunge_*.deb)

e2e_begin "$DEB" "${2:-$1/e2e-artefacts}"

# Several builds of this tree on one machine must not install and remove the
# package under each other.
exec 9>/run/lock/skyplunge-package-test.lock
flock -w 900 9 || fail "another package test holds the lock"

APT=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends -o DPkg::Lock::Timeout=300)
remove_package() { "${APT[@]}" purge skyplunge skyplunge-data >"$WORK/purge.log" 2>&1; }
trap 'status=$?; remove_package; (exit $status); cleanup' EXIT

"${APT[@]}" install "${debs[@]}" >"$WORK/install.log" 2>&1 || fail "apt-get install failed: $(tail -n 5 "$WORK/install.log")"
for package in skyplunge skyplunge-data; do
    expect_eq "installed version of $package" "$(dpkg-query -W -f '${Version}' "$package")" "$(dpkg-deb -f "$DEB" Version)"
done

# The command the menu entry runs, looked up in the PATH an ordinary user has.
COMMAND=$(sed -n 's/^Exec=//p' /usr/share/applications/skyplunge.desktop)
USER_PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
expect_eq "the menu entry's command" "$(PATH=$USER_PATH command -v "$COMMAND")" /usr/games/skyplunge

PLAYER_HOME="$WORK/player"
mkdir -p "$PLAYER_HOME/runtime"
keep_window_at_1x "$PLAYER_HOME/.config"
chown -R nobody "$PLAYER_HOME"
chmod 700 "$PLAYER_HOME/runtime"
chmod 755 "$WORK"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$PLAYER_HOME" PATH="$USER_PATH" XDG_RUNTIME_DIR="$PLAYER_HOME/runtime" DISPLAY="$DISPLAY" \
    SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$COMMAND" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
log "$COMMAND started as nobody (pid $GAME_PID)"

wait_for_main_window 60
wait_until 60 "the title screen" screen_is blue@10,60 blue@10,300 dark@250,60 dark@250,300
keep_picture installed-package-title
xprop -id "$MAIN_WIN" _NET_WM_ICON | grep -Eq 'Icon \(32 x 32\)|= 32, 32,' || fail "the window has no 32 x 32 icon"
log "ok: title screen and window icon"

HISCORE="$PLAYER_HOME/.local/share/skyplunge/hiscore.dat"
expect_records "$HISCORE" int:0 text:Zephyrmann
expect_eq "owner of hiscore.dat" "$(stat -c %U "$HISCORE")" nobody
[[ -z $(find /usr/games /usr/share/games/skyplunge -name hiscore.dat) ]] || fail "hiscore.dat written where the package put the game"

exit_game Return

remove_package || fail "apt-get purge failed: $(tail -n 5 "$WORK/purge.log")"
for path in /usr/games/skyplunge /usr/share/games/skyplunge /usr/share/applications/skyplunge.desktop; do
    [[ ! -e $path ]] || fail "$path is left after the package was removed"
done
log "PASS"
