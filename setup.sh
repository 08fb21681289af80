#!/usr/bin/env bash
# Installs what Skyplungers needs on Debian 12, builds it, and then either
# starts the game (--play, the default), runs every test (--test), or makes
# the Debian package build/skyplunge_<version>_<arch>.deb (--package).
set -euo pipefail
cd "$(dirname "$0")"

MODE="${1:---play}"

BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libqt6opengl6-dev libfluidsynth-dev libsdl2-dev
                timgm6mb-soundfont fonts-liberation2 libgtest-dev libgmock-dev)
# cpack's Debian generator finds the package's library dependencies with these.
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(xvfb libgl1-mesa-dri xdotool x11-utils xauth x11-apps imagemagick python3 libbenchmark-dev clang clang-format
               libclang-rt-14-dev "${PACKAGE_PACKAGES[@]}" appstream desktop-file-utils man-db groff-base)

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

case "$MODE" in
    --play)
        install_missing "${BUILD_PACKAGES[@]}"
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSKY_BUILD_TESTS=OFF -DSKY_BUILD_BENCH=OFF
        cmake --build build -j "$JOBS"
        exec ./build/skyplunge
        ;;
    --test)
        install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSKY_SANITIZE=ON -DSKY_BUILD_TESTS=ON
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
    *)
        echo "usage: setup.sh [--play|--test|--build|--package]" >&2
        exit 2
        ;;
esac
