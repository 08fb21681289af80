#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The heights of the lines of text in a box of a screenshot, in screen pixels.

Usage: text_heights.py SHOT.ppm X0 Y0 X1 Y1   (window pixels, X1 and Y1 excluded)

The box's first row is its background, column by column (a flat colour or a
gradient running across): a pixel far from its column's background is ink.
A line of text is a run of rows holding ink, from the top of its tallest
letter to the bottom of its lowest descender. Prints each run's height, top
to bottom, one a line.
"""
import sys

from pixels import read_ppm

INK = 200  # summed difference of the three channels from the background


def ink_rows(width, data, x0, y0, x1, y1):
    def rgb(x, y):
        i = 3 * (y * width + x)
        return data[i:i + 3]

    background = [rgb(x, y0) for x in range(x0, x1)]
    for y in range(y0, y1):
        yield any(sum(abs(a - b) for a, b in zip(rgb(x, y), background[x - x0])) > INK for x in range(x0, x1))


def main():
    width, height, data = read_ppm(sys.argv[1])
    x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
    if not (0 <= x0 < x1 <= width and 0 <= y0 < y1 <= height):
        sys.exit(f"box ({x0}, {y0})-({x1}, {y1}) is outside the {width} x {height} shot")
    run = 0
    for inked in list(ink_rows(width, data, x0, y0, x1, y1)) + [False]:
        if inked:
            run += 1
        elif run:
            print(run)
            run = 0


if __name__ == "__main__":
    main()
