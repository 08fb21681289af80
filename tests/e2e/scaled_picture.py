#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Compares a screenshot of an enlarged client area with one at 1x.

Usage: scaled_picture.py ONE.ppm SCALED.ppm   (exit 0 when it matches)
       scaled_picture.py --client-top WINDOW.ppm   (prints the client's first row)
       scaled_picture.py --black-beyond WINDOW.ppm TOP WIDTH HEIGHT
           (the client area from row TOP down is black outside the picture,
           WIDTH x HEIGHT at its top-left corner)

At a whole multiple k every k x k block of SCALED must be one colour, the
colour of its game pixel in ONE. At any other scale a device pixel that lies
wholly inside a game pixel must show that game pixel's colour (within the
16-bit server's rounding), and the shot's edges the picture's edges, so the
picture fills the whole shot, stretched evenly, and no part of it is left
black or blurred.
"""
import sys

from pixels import read_ppm

# The server keeps 5 or 6 bits a channel; a pixel blended by a sliver of its
# neighbour may land one step away.
TOLERANCE = 12


def pixel(image, x, y):
    width, _, data = image
    i = 3 * (y * width + x)
    return data[i:i + 3]


def whole_multiple(one, scaled, k):
    width, height, _ = one
    wrong = 0
    for y in range(height * k):
        for x in range(width * k):
            if pixel(scaled, x, y) != pixel(one, x // k, y // k):
                wrong += 1
    return wrong, width * height * k * k


def differ(a, b):
    return max(abs(a[i] - b[i]) for i in range(3)) > TOLERANCE


def inside(i, n, size):
    """The device pixel that lies wholly inside game pixel i of n along an
    axis of `size` device pixels, or None when the pixel straddles edges."""
    d = -(-i * size // n)
    return d if (d + 1) * n <= (i + 1) * size else None


def fractional(one, scaled):
    width, height, _ = one
    sw, sh, _ = scaled
    wrong = compared = 0
    for y in range(height):
        dy = inside(y, height, sh)
        for x in range(width):
            dx = inside(x, width, sw)
            if dx is None or dy is None:
                continue
            compared += 1
            wrong += differ(pixel(one, x, y), pixel(scaled, dx, dy))
    if 5 * compared < width * height:
        sys.exit(f"only {compared} game pixels have a device pixel of their own")
    return wrong, compared


def edges(one, scaled):
    """The shot's outermost rows and columns show the picture's own: no
    margin, not even a hairline, where the picture is not black itself."""
    width, height, _ = one
    sw, sh, _ = scaled
    wrong = 0
    for x in range(sw):
        gx = x * width // sw
        wrong += differ(pixel(one, gx, 0), pixel(scaled, x, 0))
        wrong += differ(pixel(one, gx, height - 1), pixel(scaled, x, sh - 1))
    for y in range(sh):
        gy = y * height // sh
        wrong += differ(pixel(one, 0, gy), pixel(scaled, 0, y))
        wrong += differ(pixel(one, width - 1, gy), pixel(scaled, sw - 1, y))
    return wrong


def client_top(window):
    """The first row of a window shot whose left pixel is the title screen's
    strong blue: where the client area starts below the menu bar."""
    _, height, _ = window
    for y in range(height):
        r, g, b = pixel(window, 0, y)
        if b >= 160 and r <= 70 and g <= 70:
            return y
    sys.exit("no blue row: not the title screen")


def black_beyond(window, top, width, height):
    ww, wh, _ = window
    lit = sum(1 for y in range(top, wh) for x in range(ww)
              if (x >= width or y >= top + height) and max(pixel(window, x, y)) > 16)
    print(f"margin of {ww - width} column(s) and {wh - top - height} row(s): {lit} pixels not black")
    return lit == 0


def main():
    if sys.argv[1] == "--client-top":
        print(client_top(read_ppm(sys.argv[2])))
        return
    if sys.argv[1] == "--black-beyond":
        top, width, height = (int(v) for v in sys.argv[3:6])
        sys.exit(0 if black_beyond(read_ppm(sys.argv[2]), top, width, height) else 1)
    one, scaled = read_ppm(sys.argv[1]), read_ppm(sys.argv[2])
    (w1, h1, _), (w2, h2, _) = one, scaled
    if w2 % w1 == 0 and h2 % h1 == 0 and w2 // w1 == h2 // h1:
        k = w2 // w1
        wrong, total = whole_multiple(one, scaled, k)
        print(f"{k}x: {wrong} of {total} device pixels differ from their game pixel")
    else:
        wrong, total = fractional(one, scaled)
        margin = edges(one, scaled)
        print(f"{w2 / w1:.3f}x: {wrong} of {total} game pixels differ in a device pixel of their own, "
              f"{margin} edge pixels differ from the picture's edge")
        wrong += margin
    sys.exit(0 if wrong == 0 else 1)


if __name__ == "__main__":
    main()
