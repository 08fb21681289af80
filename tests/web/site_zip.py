#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the site's zip: COPYING (the GPL version 2), NOTICES.txt naming every
part, the source archive of the game, the page's program and every file its
index.html loads, a PNG for every
picture the game loads, the tunes, and none of the build's own files.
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
        picture = read(f"graphics/{key}.png")
        if picture is not None and not picture.startswith(b"\x89PNG\r\n\x1a\n"):
            found.append(f"graphics/{key}.png is not a PNG")
    table = read("sound/tunes.json")
    if table is not None:
        for tune, entry in json.loads(table).items():
            ogg = read(f"sound/{entry['file']}")
            if ogg is not None and not ogg.startswith(b"OggS"):
                found.append(f"sound/{entry['file']} is not an Ogg file")
            if not 0 < entry["endSeconds"] <= entry["seconds"]:
                found.append(f"the tune {tune} ends outside its recording")
    for name in names:
        if re.search(r"(^|/)(CMakeFiles|CMakeCache\.txt|Makefile|host-assets|tests)(/|$)|\.wav$", name):
            found.append(f"{name} is a build file, not part of the site")
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    found = problems(sys.argv[1], sys.argv[2])
    for problem in found:
        print(problem, file=sys.stderr)
    if not found:
        print(f"{sys.argv[1]}: the licence files, the source, the program, the pictures and the tunes are in it")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
