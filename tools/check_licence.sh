#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fails when a source, script or CMake file of the tree (C++, shell, Python,
# JavaScript, CMakeLists.txt, *.cmake) lacks the licence line among its first
# three lines: "// SPDX-License-Identifier: GPL-2.0-or-later" in C++ and
# JavaScript, the same after "#" in the others. Build folders, inputs of the
# fuzz corpus and installed npm packages are not ours to check.
#   check_licence.sh [SOURCE_DIR]        checks the tree
#   check_licence.sh --rehearse [DIR]    copies the tree's files to a scratch
#       folder and shows there that the check fails where a line is missing,
#       that tools/add_licence_headers.sh adds every line it needs, after a
#       shebang line where there is one, and that a second run changes nothing
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/licence_line.sh
source "$HERE/licence_line.sh"

# Prints each file of the tree without its line; fails when there is one.
check() {
    local root=$1 total file
    total=$(licensed_files "$root" | wc -l)
    if ((total == 0)); then
        echo "no source, script or CMake file found under $root" >&2
        return 1
    fi
    local -a missing
    mapfile -t missing < <(files_without_line "$root")
    if ((${#missing[@]} > 0)); then
        for file in "${missing[@]}"; do echo "$file has no \"$(licence_comment "$file")\" line at its top" >&2; done
        echo "${#missing[@]} of $total files without the licence line" >&2
        return 1
    fi
    echo "$total files name their licence"
}

rehearse() {
    local root=$1 file
    SCRATCH=$(mktemp -d)
    trap 'rm -rf "$SCRATCH"' EXIT
    (cd "$root" && licensed_files . | tar -cf - -T -) | (cd "$SCRATCH" && tar -xf -)
    # A file without the line is found, whatever the tree holds today.
    mkdir -p "$SCRATCH/tools"
    printf '#!/bin/sh\necho unlicensed\n' >"$SCRATCH/tools/rehearsal_without_line.sh"
    if check "$SCRATCH" >/dev/null 2>&1; then
        echo "the check passed a file without the licence line" >&2
        return 1
    fi
    bash "$HERE/add_licence_headers.sh" "$SCRATCH" >/dev/null
    check "$SCRATCH" >/dev/null || return 1
    local before after
    before=$(cd "$SCRATCH" && find . -type f -exec md5sum {} + | LC_ALL=C sort)
    bash "$HERE/add_licence_headers.sh" "$SCRATCH" >/dev/null
    after=$(cd "$SCRATCH" && find . -type f -exec md5sum {} + | LC_ALL=C sort)
    [[ $before == "$after" ]] || { echo "a second run of add_licence_headers.sh changed files" >&2; return 1; }
    # A shebang stays the first line, with the licence right after it.
    local -a files
    mapfile -t files < <(licensed_files "$SCRATCH")
    (cd "$SCRATCH" && awk -v line="# $LICENCE_LINE" '
        FNR == 1 { shebang = /^#!/ }
        FNR == 2 && shebang && $0 != line { print FILENAME ": the licence line does not follow the shebang"; bad = 1 }
        END { exit bad }' "${files[@]}") >&2 || return 1
    echo "rehearsed on a copy of ${#files[@]} files: the check fails without the lines and passes after add_licence_headers.sh"
}

if [[ ${1:-} == --rehearse ]]; then
    rehearse "$(cd "${2:-$HERE/..}" && pwd)"
else
    check "$(cd "${1:-$HERE/..}" && pwd)"
fi
