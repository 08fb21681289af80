#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks on a screenshot of the game's client area, in back-buffer points.

Usage: pixels.py SHOT.ppm QUERY...   (exit 0 when every query holds)

Queries (a leading '!' negates one):
  blue@X,Y    a strong blue: the blue gradient's left columns
  red@X,Y     a strong red: the red gradient's left columns
  dark@X,Y    near black: the gradients' right columns, an empty playfield
  picture@X0,Y0,X1,Y1
              a picture fills the box: at least a quarter of its pixels are
              neither black nor a pure red/blue gradient shade
  scene@X,Y   a pixel of a drawn scene: not near black, not a gradient
              shade and not the light grey or white of a dialog
  digest@X0,Y0,X1,Y1
              always holds; prints a hash of the box, to see it change
The client area shows back-buffer point (x, y) at (x - 3, y - 41).
"""
import hashlib
import sys

ORIGIN_X, ORIGIN_Y = 3, 41


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maxval, skipping comments
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


class Shot:
    def __init__(self, path):
        self.width, self.height, self.data = read_ppm(path)

    def rgb(self, bx, by):
        x, y = bx - ORIGIN_X, by - ORIGIN_Y
        if not (0 <= x < self.width and 0 <= y < self.height):
            sys.exit(f"back-buffer point ({bx}, {by}) is outside the client area")
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def box(self, x0, y0, x1, y1):
        return [self.rgb(x, y) for y in range(y0, y1) for x in range(x0, x1)]


def is_blue(p):
    return p[2] >= 160 and p[0] <= 70 and p[1] <= 70


def is_red(p):
    return p[0] >= 160 and p[1] <= 70 and p[2] <= 70


def is_dark(p):
    return max(p) <= 40


def is_scene(p):
    return not is_plain(p) and min(p) < 200


def is_plain(p):
    # black, or a shade the red, blue or purple gradients can produce
    return p[1] <= 40 and (p[0] <= 40 or p[2] <= 40 or abs(p[0] - p[2]) <= 16)


def evaluate(shot, query):
    kind, _, args = query.partition("@")
    nums = [int(v) for v in args.split(",")]
    if kind in ("blue", "red", "dark", "scene"):
        p = shot.rgb(*nums)
        test = {"blue": is_blue, "red": is_red, "dark": is_dark, "scene": is_scene}[kind]
        return test(p), f"rgb{p}"
    if kind == "picture":
        pixels = shot.box(*nums)
        busy = sum(not is_plain(p) for p in pixels)
        return 4 * busy >= len(pixels), f"{busy} of {len(pixels)} pixels are picture"
    if kind == "digest":
        digest = hashlib.sha1(bytes(v for p in shot.box(*nums) for v in p)).hexdigest()[:16]
        print(digest)
        return True, digest
    sys.exit(f"unknown query: {query}")


def main():
    shot = Shot(sys.argv[1])
    ok = True
    for query in sys.argv[2:]:
        negate = query.startswith("!")
        holds, detail = evaluate(shot, query.lstrip("!"))
        if holds == negate:
            ok = False
            print(f"not {query}: {detail}", file=sys.stderr)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
