#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Time from launching the game to its first logo frame on screen.

Usage: first_frame.py path/to/skyplunge   (DISPLAY must name a running X server)

Polls the centre of the logo in the game window's client area with XGetImage
(about a millisecond a look) until it is no longer black. The game runs with
settings of its own that open the window at 1x, where the logo is looked
for (a first start would open at the largest whole multiple that fits), and
the player's own settings are neither read nor written.
"""
import ctypes
import os
import subprocess
import sys
import tempfile
import time

CLIENT_HEIGHT = 337
# The logo's centre in client coordinates: back buffer (183, 190) less (3, 41).
LOGO_X, LOGO_Y = 180, 149


def open_x():
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XGetPixel.restype = ctypes.c_ulong
    x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the X display")
    return x, display


def find_window():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Skyplungers$"],
                           capture_output=True, text=True).stdout.split()
    if not found:
        return None
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]],
                              capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in geometry.split())
    return int(found[0]), int(values["HEIGHT"])


def logo_pixel(x, display, window, height):
    ZPixmap, AllPlanes = 2, 0xFFFFFFFF
    image = x.XGetImage(display, window, LOGO_X, height - CLIENT_HEIGHT + LOGO_Y, 1, 1,
                        AllPlanes, ZPixmap)
    if not image:
        return 0
    pixel = x.XGetPixel(image, 0, 0)
    x.XDestroyImage(image)
    return pixel


def main():
    x, display = open_x()
    start = time.monotonic()
    home = tempfile.TemporaryDirectory(prefix="sky-first-frame-")
    os.makedirs(os.path.join(home.name, "config"))
    with open(os.path.join(home.name, "config", "skyplunge.ini"), "w") as ini:
        ini.write("[Window]\nWidth=377\nHeight=%d\n" % CLIENT_HEIGHT)
    env = dict(os.environ, HOME=home.name, XDG_CONFIG_HOME=os.path.join(home.name, "config"))
    game = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    try:
        window = None
        while time.monotonic() - start < 20:
            window = window or find_window()
            if window and logo_pixel(x, display, *window) != 0:
                print(f"first logo frame: {1000 * (time.monotonic() - start):.0f} ms after launch")
                return 0
            time.sleep(0.002)
        print("first logo frame: not seen within 20 s")
        return 1
    finally:
        game.kill()
        game.wait()
        home.cleanup()


if __name__ == "__main__":
    sys.exit(main())
