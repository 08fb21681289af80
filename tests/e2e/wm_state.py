#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Asks the window manager to change a window's state, as a taskbar does:
a _NET_WM_STATE client message to the root window.

Usage: wm_state.py WINDOW_ID add|remove STATE [STATE]   (uses $DISPLAY)
       STATE: maximized_vert, maximized_horz, fullscreen, ...
"""
import ctypes
import ctypes.util
import sys

from close_request import XEvent

CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19
SUBSTRUCTURE_REDIRECT = 1 << 20
ACTIONS = {"remove": 0, "add": 1}


def main():
    window = int(sys.argv[1], 0)
    action = ACTIONS[sys.argv[2]]
    states = sys.argv[3:5]
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    atom = lambda name: xlib.XInternAtom(display, name.encode(), False)
    event = XEvent()
    message = event.xclient
    message.type = CLIENT_MESSAGE
    message.display = display
    message.window = window
    message.message_type = atom("_NET_WM_STATE")
    message.format = 32
    message.data[0] = action
    message.data[1] = atom("_NET_WM_STATE_" + states[0].upper())
    message.data[2] = atom("_NET_WM_STATE_" + states[1].upper()) if len(states) > 1 else 0
    message.data[3] = 2  # from a pager or taskbar: the player's own request
    if not xlib.XSendEvent(display, xlib.XDefaultRootWindow(display), False,
                           SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT, ctypes.byref(event)):
        sys.exit("XSendEvent refused the message")
    xlib.XSync(display, False)
    xlib.XCloseDisplay(display)


if __name__ == "__main__":
    main()
