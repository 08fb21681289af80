#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the site's zip: COPYING (the GPL version 2), NOTICES.txt naming every
part, the source archive of the game, the page's program and every file its
index.html loads, a lossless WebP for every picture the game loads, the tunes,
what makes the page installable (the manifest, its icons, the tab icon and
description), the worker that keeps the site for play without the network
and the files it names, and none of the build's own files.
Usage: site_zip.py skyplunge-web.zip game/picture_keys.h"""
import io
import json
import re
import sys
import tarfile
import zipfile


def problems(zip_path, keys_header):
    found = []
    try:
        site = zipfile.ZipFile(zip_path)
    except (OSError, zipfile.BadZipFile) as error:
        return [f"cannot open {zip_path}: {error}; build the browser version first"]
    names = set(site.namelist())

    def read(name):
        if name not in names:
            found.append(f"{name} is not in the zip")
            return None
        return site.read(name)

    copying = read("COPYING")
    if copying is not None and not (b"GNU GENERAL PUBLIC LICENSE" in copying[:300] and b"Version 2" in copying[:300]):
        found.append("COPYING is not the GNU GPL version 2")
    notices = read("NOTICES.txt")
    if notices is not None:
        text = notices.decode("utf-8", "replace")
        for part in ("GPL-2.0-or-later", "SIL Open Font License", "TimGM6mb", "GPL-2", "Emscripten",
                     "University of Illinois"):
            if part not in text:
                found.append(f"NOTICES.txt does not name {part}")
    source = read("skyplunge-source.tar.gz")
    if source is not None:
        try:
            with tarfile.open(fileobj=io.BytesIO(source), mode="r:gz") as archive:
                members = archive.getnames()
        except tarfile.TarError as error:
            members = []
            found.append(f"skyplunge-source.tar.gz is no tar.gz archive: {error}")
        for needed in ("CMakeLists.txt", "game/frm_main.h", "setup.sh"):
            if not any(member.endswith("/" + needed) for member in members):
                found.append(f"the source archive lacks {needed}")
    for program in ("skyplunge.js", "skyplunge.wasm"):
        read(program)
    page = read("index.html")
    if page is not None:
        # Every script and style sheet the page loads (the touch controls' among them).
        for loaded in re.findall(r'<(?:script|link)\b[^>]*?\b(?:src|href)="([^"#?:]+)"', page.decode("utf-8")):
            read(loaded)
    with open(keys_header, encoding="utf-8") as header:
        keys = re.findall(r'\{"([A-Za-z0-9_]+)",', header.read())
    for key in keys:
        picture = read(f"graphics/{key}.webp")
        # RIFF, its size, WEBP, then the lossless form's chunk.
        if picture is not None and not (picture[:4] == b"RIFF" and picture[8:16] == b"WEBPVP8L"):
            found.append(f"graphics/{key}.webp is not a lossless WebP")
    found += installable_problems(read)
    found += worker_problems(read, names)
    table = read("sound/tunes.json")
    if table is not None:
        for tune, entry in json.loads(table).items():
            tune_file = read(f"sound/{entry['file']}")
            if tune_file is not None and not (tune_file.startswith(b"OggS") and b"OpusHead" in tune_file[:64]):
                found.append(f"sound/{entry['file']} is not an Ogg Opus file")
            if not 0 < entry["endSeconds"] <= entry["seconds"]:
                found.append(f"the tune {tune} ends outside its recording")
    for name in names:
        if re.search(r"(^|/)(CMakeFiles|CMakeCache\.txt|Makefile|host-assets|tests)(/|$)|\.wav$", name):
            found.append(f"{name} is a build file, not part of the site")
    return found


def png_size(data):
    """(width, height) of a PNG, None for anything else."""
    if data is None or not data.startswith(b"\x89PNG\r\n\x1a\n") or data[12:16] != b"IHDR":
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def installable_problems(read):
    """The manifest and what it names, and the page's links to them."""
    found = []
    page = read("index.html")
    if page is not None:
        text = page.decode("utf-8", "replace")
        for needed in ('<link rel="manifest" href="manifest.webmanifest">', '<link rel="icon"',
                       '<meta name="description" content="', '<meta name="theme-color"',
                       '<script defer src="sky_offline.js">'):
            if needed not in text:
                found.append(f"index.html lacks {needed}")
    read("sky_offline.js")
    tab_icon = read("icons/icon-32.png")
    if tab_icon is not None and png_size(tab_icon) != (32, 32):
        found.append("icons/icon-32.png, the tab icon, is no 32 x 32 PNG")
    data = read("manifest.webmanifest")
    if data is None:
        return found
    try:
        manifest = json.loads(data)
    except ValueError as error:
        return found + [f"manifest.webmanifest is not JSON: {error}"]
    for field in ("name", "short_name", "start_url", "theme_color", "background_color"):
        if not manifest.get(field):
            found.append(f"the manifest has no {field}")
    if manifest.get("display") not in ("fullscreen", "standalone"):
        found.append("the manifest's display is neither fullscreen nor standalone")
    if manifest.get("orientation") != "any":
        found.append("the manifest does not allow any orientation")
    have = set()
    for icon in manifest.get("icons", []):
        size = png_size(read(icon["src"]))
        if size is None or "%dx%d" % size != icon["sizes"]:
            found.append(f"the icon {icon['src']} is no PNG of {icon['sizes']}")
        for purpose in icon.get("purpose", "any").split():
            have.add((icon["sizes"], purpose))
    for needed in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
        if needed not in have:
            found.append("the manifest names no %s icon for %s" % needed)
    return found


def worker_problems(read, names):
    """The worker names its copy after the build and keeps files the site has."""
    data = read("sky_worker.js")
    if data is None:
        return []
    text = data.decode("utf-8", "replace")
    found = []
    if re.search(r"@[A-Z_]+@", text):
        found.append("sky_worker.js still has a placeholder of its template")
    if not re.search(r"const COPY = PREFIX \+ '[0-9a-f]{16}';", text):
        found.append("sky_worker.js does not name its copy after the build")
    kept = re.findall(r"'([^']+)'", text[text.find("const FIRST"):text.find("const KEPT")])
    for name in kept:
        if name not in names:
            found.append(f"sky_worker.js keeps {name}, which the site lacks")
    for needed in ("index.html", "skyplunge.wasm", "graphics/course_1.webp", "sound/s_plunge.opus"):
        if needed not in kept:
            found.append(f"sky_worker.js does not keep {needed}")
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    found = problems(sys.argv[1], sys.argv[2])
    for problem in found:
        print(problem, file=sys.stderr)
    if not found:
        print(f"{sys.argv[1]}: the licence files, the source, the program, the pictures, the tunes, the manifest "
              "and the worker are in it")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
