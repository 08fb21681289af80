#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads the game's window from a screenshot of a whole Wayland output, where
the compositor, not the game, decides where the window goes. The output
shows a background and a panel of colours no window has.

Usage: wayland_screen.py window SHOT.ppm BACKGROUND PANEL_ROWS
           prints "X Y WIDTH HEIGHT MULTIPLE": the window (its decorations
           included) and the whole multiple its title-screen picture is
           shown at; fails when the window runs off the output or the
           picture is no exact whole multiple of the game's 377 x 337
       wayland_screen.py fills SHOT.ppm BACKGROUND PANEL
           succeeds when neither the background nor the panel shows anywhere
BACKGROUND and PANEL are colours as RRGGBB.
"""
import sys

from pixels import read_ppm

PICTURE = (377, 337)


def colour(text):
    return bytes.fromhex(text)


def shows(data, rgb):
    """Whether a pixel of colour `rgb` is anywhere in the pixel bytes."""
    at = data.find(rgb)
    while at >= 0:
        if at % 3 == 0:
            return True
        at = data.find(rgb, at + 1)
    return False


def window_box(image, background, panel_rows):
    """The smallest rectangle holding every pixel below the panel that is not
    the background, as (left, top, right, bottom), inclusive."""
    width, height, data = image
    plain = background * width
    left, top, right, bottom = width, None, -1, None
    for y in range(panel_rows, height):
        row = data[3 * width * y:3 * width * (y + 1)]
        if row == plain:
            continue
        top = y if top is None else top
        bottom = y
        xs = [x for x in range(width) if row[3 * x:3 * x + 3] != background]
        left, right = min(left, xs[0]), max(right, xs[-1])
    if top is None:
        sys.exit("no window on the output")
    return left, top, right, bottom


def strong_blue(p):
    """The title screen's blue, which fills the picture's left edge."""
    return p[2] >= 160 and p[0] <= 70 and p[1] <= 70


def picture_corner(image, box):
    """The picture's top-left pixel: the first strong blue one in the window."""
    width, _, data = image
    left, top, right, bottom = box
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            i = 3 * (y * width + x)
            if strong_blue(data[i:i + 3]):
                return x, y
    sys.exit("no title screen in the window")


def blocks_uniform(image, corner, k):
    """Every k x k block of the picture from `corner` is one colour."""
    width, _, data = image
    x0, y0 = corner
    for by in range(PICTURE[1]):
        for bx in range(PICTURE[0]):
            x, y = x0 + bx * k, y0 + by * k
            first = data[3 * (y * width + x):3 * (y * width + x) + 3]
            run = first * k
            for dy in range(k):
                i = 3 * ((y + dy) * width + x)
                if data[i:i + 3 * k] != run:
                    return False
    return True


def picture_multiple(image, box, corner):
    """The largest whole multiple at which the picture from `corner` fits in
    the window and is made of exact blocks; 0 when none is."""
    _, _, right, bottom = box
    x0, y0 = corner
    for k in range(8, 0, -1):
        if x0 + PICTURE[0] * k - 1 > right or y0 + PICTURE[1] * k - 1 > bottom:
            continue
        if blocks_uniform(image, corner, k):
            return k
    return 0


def check_window(image, background, panel_rows):
    width, height, _ = image
    box = window_box(image, background, panel_rows)
    left, top, right, bottom = box
    figures = f"window {right - left + 1} x {bottom - top + 1} at {left},{top} on {width} x {height}"
    # The compositor puts a window that fits wholly inside the area below the
    # panel, never against the output's far edges; one that does not fit runs
    # off them.
    if bottom >= height - 1 or right >= width - 1:
        sys.exit(f"the window runs off the output: {figures}")
    corner = picture_corner(image, box)
    k = picture_multiple(image, box, corner)
    if k == 0:
        sys.exit(f"the picture at {corner} is no exact whole multiple: {figures}")
    print(left, top, right - left + 1, bottom - top + 1, k)


def main():
    mode, image = sys.argv[1], read_ppm(sys.argv[2])
    background = colour(sys.argv[3])
    if mode == "window":
        check_window(image, background, int(sys.argv[4]))
    elif mode == "fills":
        panel = colour(sys.argv[4])
        for name, rgb in (("background", background), ("panel", panel)):
            if shows(image[2], rgb):
                sys.exit(f"the {name} shows")
    else:
        sys.exit(f"unknown mode {mode}")


if __name__ == "__main__":
    main()
