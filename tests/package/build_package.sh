#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the Debian packages from a release build of its own, with Debian's
# build flags, and checks them as a player's apt would get them: the program
# (skyplunge) and its pictures and tunes (skyplunge-data, for every
# architecture), their files, owners and modes, their control fields
# (Depends found from the program's libraries, each once), the size of the
# program's package, lintian's verdict, and the metainfo, menu entry, manual
# page and copyright file they ship.
# Usage: build_package.sh SOURCE_DIR BUILD_DIR VERSION CXX_COMPILER [COMPILER_LAUNCHER]
set -euo pipefail
SOURCE_DIR=$1 BUILD_DIR=$2 VERSION=$3 CXX=$4 LAUNCHER=${5:-}
HERE=$(cd "$(dirname "$0")" && pwd)
# The program's package installs no more than this (KiB): the pictures are the data package's.
LARGEST_PROGRAM_KIB=5120

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# step NAME COMMAND...: runs a long step with its output in BUILD_DIR/NAME.log.
step() {
    local name=$1
    shift
    echo "$name..." >&2
    "$@" >"$BUILD_DIR/$name.log" 2>&1 || { tail -n 40 "$BUILD_DIR/$name.log" >&2; fail "$name failed"; }
}

mkdir -p "$BUILD_DIR"
# The compiler cache of the calling build, when it has one, shortens a rebuild.
step configure cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DSKY_DEBIAN_BUILD_FLAGS=ON \
    -DSKY_BUILD_TESTS=OFF -DSKY_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER="$CXX" \
    ${LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER"}
step build cmake --build "$BUILD_DIR" -j "$(nproc)"
rm -f "$BUILD_DIR"/skyplunge*.deb
(cd "$BUILD_DIR" && step cpack cpack -G DEB)

ARCH=$(dpkg --print-architecture)
DEB="$BUILD_DIR/skyplunge_${VERSION}_${ARCH}.deb"
DATA_DEB="$BUILD_DIR/skyplunge-data_${VERSION}_all.deb"
for made in "$DEB" "$DATA_DEB"; do
    [[ -f $made ]] || fail "no $(basename "$made") in $BUILD_DIR: $(cd "$BUILD_DIR" && ls ./*.deb 2>&1)"
    echo "made $made" >&2
done

# --- the files: owned by root, folders and files readable by all, nothing
# --- outside the layout, each in its package; pictures and tunes exactly
# --- those the build made.
LISTING="$BUILD_DIR/package-listing.txt"
: >"$LISTING"
for made in "$DEB" "$DATA_DEB"; do
    dpkg-deb -c "$made" | sed "s|^|$(dpkg-deb -f "$made" Package) |" >>"$LISTING"
done
awk '$3 != "root/root" { print "not owned by root: " $0; bad = 1 }
     $2 ~ /^d/ && $2 != "drwxr-xr-x" { print "folder mode: " $0; bad = 1 }
     END { exit bad }' "$LISTING" || fail "owners or modes are wrong"
actual=$(awk '$2 !~ /^d/ { print $1, $2, $7 }' "$LISTING" |
    sed -E 's#/graphics/[^/]+\.bmp$#/graphics/*.bmp#; s#/sound/[^/]+\.mid$#/sound/*.mid#' | LC_ALL=C sort -u)
expected=$(LC_ALL=C sort "$HERE/expected_files.txt")
[[ $actual == "$expected" ]] || fail "files of the packages differ from expected_files.txt:
$(diff <(echo "$expected") <(echo "$actual"))"
for kind in graphics/bmp sound/mid; do
    folder=${kind%/*} ext=${kind#*/}
    built=$(find "$BUILD_DIR/$folder" -name "*.$ext" | wc -l)
    shipped=$(grep -c "/games/skyplunge/$folder/.*\.$ext\$" "$LISTING")
    ((built > 0 && shipped == built)) || fail "$shipped $folder files shipped, $built built"
done
echo "ok: $(wc -l <"$LISTING") entries, laid out as expected" >&2

# --- the control fields.
field() { dpkg-deb -f "$DEB" "$1"; }
[[ $(field Package) == skyplunge ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$VERSION" ]] || fail "Version: $(field Version), not $VERSION"
[[ $(field Architecture) == "$ARCH" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) == *"Skyplungers Team <"*"@"*">" ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Description) == *skydiving* ]] || fail "Description: $(field Description)"
[[ $(field Recommends) == qt6-wayland ]] || fail "Recommends: $(field Recommends), not qt6-wayland"
# Names only, without versions or alternatives' bars; each named once.
names=$(field Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g')
twice=$(sort <<<"$names" | uniq -d)
[[ -z $twice ]] || fail "Depends names $twice more than once: $(field Depends)"
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libfluidsynth3 libsdl2-2.0-0 \
    timgm6mb-soundfont fonts-liberation2 skyplunge-data; do
    grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed: $(field Depends)"
done
[[ $(field Depends) == *"skyplunge-data (= $VERSION)"* ]] || fail "Depends names another skyplunge-data: $(field Depends)"
! grep -Eq 'asan|ubsan' <<<"$names" || fail "the package was built with the sanitizers: $(field Depends)"
echo "ok: Depends: $(field Depends)" >&2
size=$(field Installed-Size)
((size <= LARGEST_PROGRAM_KIB)) || fail "skyplunge installs $size KiB, more than $LARGEST_PROGRAM_KIB"
data_field() { dpkg-deb -f "$DATA_DEB" "$1"; }
[[ $(data_field Architecture) == all ]] || fail "skyplunge-data's Architecture: $(data_field Architecture)"
[[ $(data_field Version) == "$VERSION" ]] || fail "skyplunge-data's Version: $(data_field Version)"
echo "ok: skyplunge installs $size KiB, skyplunge-data $(data_field Installed-Size) KiB" >&2

# --- lintian at its most pedantic: every tag it reports is mended or, where
# --- meant, overridden in the package with its reason.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic --tag-display-limit 0 "$DEB" "$DATA_DEB" \
    >"$BUILD_DIR/lintian.log" 2>&1 || fail "lintian reports:
$(cat "$BUILD_DIR/lintian.log")"
echo "ok: lintian --pedantic reports nothing" >&2

# --- what the package ships, read from the package itself.
ROOT="$BUILD_DIR/package-root"
rm -rf "$ROOT"
dpkg-deb -x "$DEB" "$ROOT"
dpkg-deb -x "$DATA_DEB" "$ROOT"
appstreamcli validate --pedantic --no-net "$ROOT"/usr/share/metainfo/*.metainfo.xml >"$BUILD_DIR/appstream.log" 2>&1 ||
    fail "the metainfo is refused: $(cat "$BUILD_DIR/appstream.log")"
if grep -E '^[EWIP]: ' "$BUILD_DIR/appstream.log" >&2; then fail "appstreamcli reports the issues above"; fi
grep -q "<release version=\"$VERSION\"" "$ROOT"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo names another version"
grep -q "<project_license>GPL-2.0-or-later</project_license>" "$ROOT"/usr/share/metainfo/*.metainfo.xml ||
    fail "the metainfo names no GPL-2.0-or-later licence"
desktop-file-validate "$ROOT/usr/share/applications/skyplunge.desktop" >&2 || fail "the menu entry is refused"
python3 "$HERE/copyright_format.py" "$ROOT/usr/share/doc/skyplunge/copyright" || fail "the copyright file is refused"

MAN="$ROOT/usr/share/man/man6/skyplunge.6.gz"
warnings=$(man --warnings -l "$MAN" 2>&1 >/dev/null) || fail "man cannot format the manual page: $warnings"
[[ -z $warnings ]] || fail "the manual page has warnings:
$warnings"
page=$(MANWIDTH=80 man -l "$MAN" 2>/dev/null)
for part in NAME SYNOPSIS OPTIONS KEYS FILES --help --version --record --replay hiscore.dat skyplunge.ini \
    "Skyplungers $VERSION"; do
    grep -qF -- "$part" <<<"$page" || fail "the manual page does not mention $part"
done
echo "ok: metainfo, menu entry, manual page and copyright file" >&2
echo "PASS" >&2
