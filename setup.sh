#!/usr/bin/env bash
# Installs what Skyplungers needs on Debian 12, builds it, and then either
# starts the game (--play, the default), runs every test (--test), makes
# the Debian package build/skyplunge_<version>_<arch>.deb (--package), or
# builds the browser version into build-web/ and serves it on
# http://127.0.0.1:8000/ until Ctrl+C (--web; SKY_WEB_PORT picks another port).
set -euo pipefail
cd "$(dirname "$0")"

MODE="${1:---play}"

BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libfluidsynth-dev libsdl2-dev
                timgm6mb-soundfont fonts-liberation2 libgtest-dev libgmock-dev)
# cpack's Debian generator finds the package's library dependencies with these.
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(xvfb xdotool x11-utils xauth x11-apps imagemagick python3 libbenchmark-dev clang clang-format
               libclang-rt-14-dev "${PACKAGE_PACKAGES[@]}" appstream desktop-file-utils man-db groff-base chromium)
# The browser version: the compiler, GoogleTest's sources for its tests, the
# Vorbis encoder for the tunes, zip for the site, Python's web server.
WEB_PACKAGES=(emscripten googletest vorbis-tools zip python3)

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

case "$MODE" in
    --play)
        install_missing "${BUILD_PACKAGES[@]}"
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSKY_BUILD_TESTS=OFF -DSKY_BUILD_BENCH=OFF
        cmake --build build -j "$JOBS"
        exec ./build/skyplunge
        ;;
    --test)
        install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
        cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSKY_SANITIZE=ON -DSKY_BUILD_TESTS=ON \
            -DSKY_WEB_BUILD_DIR="$PWD/build-web"
        # The browser version first: its tests run in the same ctest.
        build_web build-test
        cmake --build build-test -j "$JOBS"
        cd build-test
        exec ctest --output-on-failure -j "$JOBS"
        ;;
    --build)
        install_missing "${BUILD_PACKAGES[@]}"
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSKY_BUILD_TESTS=OFF -DSKY_BUILD_BENCH=OFF
        cmake --build build -j "$JOBS"
        ;;
    --package)
        install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSKY_BUILD_TESTS=OFF -DSKY_BUILD_BENCH=OFF
        cmake --build build -j "$JOBS"
        rm -f build/skyplunge_*.deb
        (cd build && cpack -G DEB)
        ;;
    --web)
        install_missing "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSKY_BUILD_TESTS=OFF -DSKY_BUILD_BENCH=OFF
        build_web build
        port="${SKY_WEB_PORT:-8000}"
        echo "The site is build-web/; build-web/skyplunge-web.zip holds it for any static web host."
        echo "Play at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
        exec python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
        ;;
    *)
        echo "usage: setup.sh [--play|--test|--build|--package|--web]" >&2
        exit 2
        ;;
esac
