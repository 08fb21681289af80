#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks a client area shown with Whole Multiples Only against the 1x picture.

Usage: whole_multiples.py ONE.ppm CLIENT.ppm   (exit 0 when it matches)

The picture must be the largest whole multiple k of ONE that fits CLIENT,
centred (rounded towards the top left), every k x k block one colour, the
colour of its game pixel in ONE, and everything around it black.
"""
import sys

from pixels import read_ppm


def pixel(image, x, y):
    width, _, data = image
    i = 3 * (y * width + x)
    return data[i:i + 3]


def main():
    one, client = read_ppm(sys.argv[1]), read_ppm(sys.argv[2])
    (w1, h1, _), (cw, ch, _) = one, client
    k = max(1, min(cw // w1, ch // h1))
    left, top = (cw - k * w1) // 2, (ch - k * h1) // 2
    wrong_blocks = not_black = 0
    for y in range(ch):
        for x in range(cw):
            gx, gy = (x - left), (y - top)
            if 0 <= gx < k * w1 and 0 <= gy < k * h1:
                wrong_blocks += pixel(client, x, y) != pixel(one, gx // k, gy // k)
            else:
                not_black += pixel(client, x, y) != b"\0\0\0"
    print(f"{k}x at ({left}, {top}) in {cw} x {ch}: {wrong_blocks} picture pixels differ from their game pixel, "
          f"{not_black} margin pixels not black")
    sys.exit(0 if wrong_blocks == 0 and not_black == 0 else 1)


if __name__ == "__main__":
    main()
