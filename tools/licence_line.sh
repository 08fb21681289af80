# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by check_licence.sh and add_licence_headers.sh: the licence line of
# the tree, the files that carry it and those that lack it.

LICENCE_LINE="SPDX-License-Identifier: GPL-2.0-or-later"

# The sources, scripts and CMake files of the tree under $1, one a line,
# relative to it: not build folders, the fuzz corpus or installed npm packages.
licensed_files() {
    (cd "$1" && find . \( -path './build*' -o -path './.git' -o -path '*/node_modules' -o -path '*/corpus' \) -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' -o -name '*.js' \
        -o -name CMakeLists.txt -o -name '*.cmake' \) -print | sed 's#^\./##' | LC_ALL=C sort)
}

# The comment that carries the line in a file of this name.
licence_comment() {
    case $1 in
        *.cpp | *.h | *.js) echo "// $LICENCE_LINE" ;;
        *) echo "# $LICENCE_LINE" ;;
    esac
}

# Those of the files under $1 without the line, as a comment of their
# language, among their first three lines.
files_without_line() {
    local -a files
    mapfile -t files < <(licensed_files "$1")
    ((${#files[@]} > 0)) || return 0
    (cd "$1" && awk -v line="$LICENCE_LINE" '
        function finish() { if (name != "" && !found) print name }
        FNR == 1 { finish(); name = FILENAME; found = 0
                   comment = FILENAME ~ /\.(cpp|h|js)$/ ? "// " : "# " }
        FNR <= 3 && $0 == comment line { found = 1 }
        END { finish() }' "${files[@]}")
}
