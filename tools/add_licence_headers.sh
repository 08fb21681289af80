#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Adds the licence line to every source, script and CMake file of the tree
# that lacks it (the files tools/check_licence.sh checks), as a comment of the
# file's language: "//" in C++ and JavaScript, "#" in shell, Python and CMake;
# after the shebang line where there is one. A file that has it stays as it is.
#   add_licence_headers.sh [SOURCE_DIR]
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/licence_line.sh"
ROOT=$(cd "${1:-$HERE/..}" && pwd)

added=0
while IFS= read -r file; do
    path="$ROOT/$file"
    comment=$(licence_comment "$file")
    new=$(mktemp "$path.XXXXXX")
    if head -n 1 -- "$path" | grep -q '^#!'; then
        { head -n 1 -- "$path"; echo "$comment"; tail -n +2 -- "$path"; } >"$new"
    else
        { echo "$comment"; cat -- "$path"; } >"$new"
    fi
    # The file keeps its mode: scripts stay executable.
    chmod --reference="$path" "$new"
    mv -- "$new" "$path"
    added=$((added + 1))
done < <(files_without_line "$ROOT")
echo "added the licence line to $added files"
