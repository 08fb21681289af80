#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks a Debian copyright file in the machine-readable format 1.0: a header
paragraph naming the format, Files paragraphs each with Copyright and License,
every licence they name spelt out in a stand-alone License paragraph, and the
whole package (Files: *) under the game's licence, GPL-2+.

Usage: copyright_format.py FILE"""
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """The file's paragraphs, each a dict of field name to its lines."""
    result, current, field = [], {}, None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            if current:
                result.append(current)
            current, field = {}, None
        elif line[0] in " \t":
            if field is None:
                raise ValueError(f"line {number}: a continuation line with no field above it")
            current[field].append(line.strip())
        elif ":" in line:
            field, value = line.split(":", 1)
            if field in current:
                raise ValueError(f"line {number}: {field} twice in one paragraph")
            current[field] = [value.strip()]
        else:
            raise ValueError(f"line {number}: neither a field nor a continuation: {line!r}")
    if current:
        result.append(current)
    return result


def problems(text):
    try:
        found = paragraphs(text)
    except ValueError as error:
        return [str(error)]
    if not found:
        return ["the file is empty"]
    header, rest = found[0], found[1:]
    wrong = []
    if header.get("Format", [""])[0] != FORMAT:
        wrong.append(f"the first paragraph's Format is not {FORMAT}")
    if not header.get("Upstream-Name", [""])[0]:
        wrong.append("no Upstream-Name")
    files = [p for p in rest if "Files" in p]
    licences = {p["License"][0]: p["License"][1:] for p in rest if "Files" not in p and "License" in p}
    if not files or files[0]["Files"][0] != "*":
        wrong.append("the first Files paragraph is not Files: *")
    for paragraph in files:
        name = paragraph["Files"][0]
        for needed in ("Copyright", "License"):
            if not paragraph.get(needed, [""])[0]:
                wrong.append(f"Files: {name} has no {needed}")
        licence = paragraph.get("License", [""])
        if licence[0] and len(licence) == 1 and not licences.get(licence[0]):
            wrong.append(f"the licence {licence[0]} of Files: {name} is spelt out nowhere")
    if files and files[0].get("License", [""])[0] != "GPL-2+":
        wrong.append("the package is not under GPL-2+")
    if "/usr/share/common-licenses/GPL-2" not in " ".join(licences.get("GPL-2+", [])):
        wrong.append("the GPL-2+ paragraph does not point to /usr/share/common-licenses/GPL-2")
    return wrong


def main():
    with open(sys.argv[1], encoding="utf-8") as file:
        wrong = problems(file.read())
    for problem in wrong:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
