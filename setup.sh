#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what Skyplungers needs on Debian 12, configures and builds it once,
# and then does what the mode says:
#   --play     (the default) a release build in build/, then starts the game
#   --build    a release build in build/, nothing more
#   --test     a sanitized build with the tests in build-test/, then runs every test
#   --package  a release build in build/ with Debian's build flags, then the
#              Debian packages build/skyplunge_<version>_<arch>.deb and
#              build/skyplunge-data_<version>_all.deb
#   --web      a release build in build/ for the picture and tune tools, then
#              the browser version in build-web/ (and build-web/skyplunge-web.zip),
#              served on http://127.0.0.1:8000/ until Ctrl+C (SKY_WEB_PORT picks
#              another port)
# --test also builds the browser version and runs its tests in the same ctest.
set -euo pipefail
cd "$(dirname "$0")"

MODE="${1:---play}"

BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libqt6opengl6-dev libfluidsynth-dev libsdl2-dev zlib1g-dev
                timgm6mb-soundfont fonts-liberation2 libgtest-dev libgmock-dev)
# cpack's Debian generator finds the package's library dependencies with these.
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(xvfb libgl1-mesa-dri xdotool x11-utils xauth x11-apps imagemagick python3 libbenchmark-dev clang clang-format
               libclang-rt-14-dev "${PACKAGE_PACKAGES[@]}" appstream desktop-file-utils man-db groff-base openbox
               chromium firefox-esr python3-websockets)
# The packages' checks (lintian) and the game on Wayland: Weston's headless
# compositor and Qt's Wayland platform.
TEST_PACKAGES+=(lintian weston qt6-wayland)
# The browser version: the compiler, GoogleTest's sources for its tests, the
# Opus encoder for the tunes, the WebP encoder for the pictures, zip for
# the site, Python's web server.
WEB_PACKAGES=(emscripten googletest opus-tools webp zip python3)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

JOBS="$(nproc 2>/dev/null || echo 2)"

# The browser version in build-web/, with the picture and tune tools of the
# host build folder $1 (configured already).
build_web() {
    local host_build=$1
    cmake --build "$host_build" --target web_host_tools -j "$JOBS"
    emcmake cmake -S . -B build-web -DSKY_WEB=ON -DSKY_HOST_TOOLS="$host_build" -DCMAKE_BUILD_TYPE=Release
    cmake --build build-web -j "$JOBS"
}

# What each mode installs and how it configures its build folder.
RELEASE=(-DCMAKE_BUILD_TYPE=Release -DSKY_BUILD_TESTS=OFF -DSKY_BUILD_BENCH=OFF)
case "$MODE" in
    --play | --build)
        PACKAGES=("${BUILD_PACKAGES[@]}")
        BUILD_DIR=build CONFIGURE=("${RELEASE[@]}")
        ;;
    --package)
        PACKAGES=("${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}")
        BUILD_DIR=build CONFIGURE=("${RELEASE[@]}" -DSKY_DEBIAN_BUILD_FLAGS=ON)
        ;;
    --test)
        PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}")
        BUILD_DIR=build-test
        CONFIGURE=(-DCMAKE_BUILD_TYPE=Debug -DSKY_SANITIZE=ON -DSKY_BUILD_TESTS=ON -DSKY_WEB_BUILD_DIR="$PWD/build-web")
        ;;
    --web)
        PACKAGES=("${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}")
        BUILD_DIR=build CONFIGURE=("${RELEASE[@]}")
        ;;
    *)
        echo "usage: setup.sh [--play|--build|--test|--package|--web]" >&2
        exit 2
        ;;
esac

install_missing "${PACKAGES[@]}"
cmake -S . -B "$BUILD_DIR" "${CONFIGURE[@]}"
cmake --build "$BUILD_DIR" -j "$JOBS"

case "$MODE" in
    --play)
        exec "./$BUILD_DIR/skyplunge"
        ;;
    --test)
        # The browser version's tests run in the same ctest.
        build_web "$BUILD_DIR"
        cd "$BUILD_DIR"
        exec ctest --output-on-failure -j "$JOBS"
        ;;
    --web)
        build_web "$BUILD_DIR"
        port="${SKY_WEB_PORT:-8000}"
        echo "The site is build-web/; build-web/skyplunge-web.zip holds it for any static web host."
        echo "Play at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
        exec python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
        ;;
    --package)
        rm -f "$BUILD_DIR"/skyplunge*.deb
        (cd "$BUILD_DIR" && cpack -G DEB)
        ;;
esac
