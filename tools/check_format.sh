#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fails when a C++ file of the tree is off the format in .clang-format.
# Usage: check_format.sh [SOURCE_DIR]   (clang-format -i on the files it names mends them)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
mapfile -t files < <(find app bench display game music platform storage tests tools \
    -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/corpus/*' | sort)
if [ "${#files[@]}" -eq 0 ]; then
    echo "no C++ files found under $(pwd)" >&2
    exit 1
fi
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files on the format"
