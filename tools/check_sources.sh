#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fails when a C++ source file is named in no CMake list of its folder or of a
# folder above it: sources are listed by hand, so a file nobody listed would
# silently stay out of the build (a test file, out of the test run).
# Usage: check_sources.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The CMake files that may name a source in a folder: those of the folder and
# of every folder above it, up to the root of the tree.
declare -A lists_of
cmake_lists_above() {
    local dir=$1
    while :; do
        find "$dir" -maxdepth 1 -type f \( -name CMakeLists.txt -o -name '*.cmake' \)
        [[ $dir == . ]] && break
        dir=$(dirname "$dir")
    done
}

missing=0
count=0
while IFS= read -r source; do
    count=$((count + 1))
    dir=${source%/*} name=${source##*/}
    [[ -n ${lists_of[$dir]:-} ]] || lists_of[$dir]=$(cmake_lists_above "$dir")
    mapfile -t lists <<<"${lists_of[$dir]}"
    # A whole word: "frame.cpp" is not found inside "key_frame.cpp".
    if ! grep -qE "(^|[[:space:]/\"(])${name//./\\.}([[:space:])\"]|$)" "${lists[@]}"; then
        echo "$source is in no CMake list" >&2
        missing=$((missing + 1))
    fi
done < <(find app bench display game music platform storage tests tools -type f -name '*.cpp' \
    -not -path '*/corpus/*' | sort)

if ((count == 0)); then
    echo "no C++ sources found under $(pwd)" >&2
    exit 1
fi
((missing == 0)) || exit 1
echo "$count sources listed"
