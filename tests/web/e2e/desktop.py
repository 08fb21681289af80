# SPDX-License-Identifier: GPL-2.0-or-later
"""The desktop build replaying a recording in a private X server at 24 bits,
its window's 377 x 337 client area read as a picture (at 1x the client area
is the frame, pixel for pixel)."""
import os
import shutil
import subprocess
import time

import images

TOOLS = ("Xvfb", "xdotool", "xwd", "convert")


class Desktop:
    def __init__(self, work_dir, binary, arguments):
        missing = [tool for tool in TOOLS if not shutil.which(tool)]
        if missing:
            raise RuntimeError("missing tools: %s (setup.sh --test installs them)" % " ".join(missing))
        self.work = os.path.join(work_dir, "desktop")
        os.makedirs(os.path.join(self.work, "game"))
        os.makedirs(os.path.join(self.work, "home", ".config"))
        # A window kept at 1x: a first start would pick the largest multiple
        # that fits the screen, and the client area is compared at 1x.
        with open(os.path.join(self.work, "home", ".config", "skyplunge.ini"), "w") as ini:
            ini.write("[Window]\nWidth=377\nHeight=337\n")
        self.log = open(os.path.join(self.work, "game.log"), "wb")
        self.xvfb = None
        self.game = None
        self.window = None
        self._start_xvfb()
        # A private copy beside links to the built pictures and tunes, so the
        # high score and settings it writes stay in the temporary folder.
        copy = os.path.join(self.work, "game", "skyplunge")
        shutil.copy(binary, copy)
        for assets in ("graphics", "sound"):
            source = os.path.join(os.path.dirname(os.path.abspath(binary)), assets)
            if not os.path.isdir(source):
                raise RuntimeError("%s is missing: build the game_graphics and game_sound targets" % source)
            os.symlink(source, os.path.join(self.work, "game", assets))
        environment = dict(os.environ, DISPLAY=self.display, HOME=os.path.join(self.work, "home"),
                           XDG_CONFIG_HOME=os.path.join(self.work, "home", ".config"),
                           XDG_DATA_HOME=os.path.join(self.work, "home", ".local", "share"),
                           SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb", ASAN_OPTIONS="detect_leaks=0")
        self.game = subprocess.Popen([copy, *arguments], cwd=self.work, env=environment,
                                     stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def _x(self, *command):
        done = subprocess.run(command, env=dict(os.environ, DISPLAY=self.display), capture_output=True,
                              timeout=30)
        return done.stdout

    def alive(self):
        return self.game.poll() is None

    def find_window(self):
        """The main window: 377 wide, a menu bar taller than the client area."""
        for ident in self._x("xdotool", "search", "--onlyvisible", "--pid", str(self.game.pid)).split():
            geometry = dict(line.split("=") for line in
                            self._x("xdotool", "getwindowgeometry", "--shell", ident).decode().split())
            if int(geometry["WIDTH"]) == images.FRAME_W and images.FRAME_H < int(geometry["HEIGHT"]) < 400:
                self.window = ident.decode()
                return True
        return False

    def frame(self):
        """The client area: the window's bottom 377 x 337 pixels."""
        dump = self._x("xwd", "-id", self.window, "-silent")
        ppm = subprocess.run(["convert", "xwd:-", "-gravity", "SouthWest", "-crop", "%dx%d+0+0"
                              % (images.FRAME_W, images.FRAME_H), "+repage", "-depth", "8", "ppm:-"],
                             input=dump, capture_output=True, timeout=30).stdout
        return images.read_ppm(ppm)

    def close(self):
        for process in (self.game, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.log.close()

    def output(self):
        with open(os.path.join(self.work, "game.log"), "rb") as f:
            return f.read().decode(errors="replace")[-3000:]

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def wait_for_frame(desktop, wanted, timeout):
    """Screenshots until one equals `wanted`; (0, None, shot) then, else the
    closest shot with its count of differing pixels."""
    deadline = time.monotonic() + timeout
    best = None
    while time.monotonic() < deadline and desktop.alive():
        if not desktop.window and not desktop.find_window():
            time.sleep(0.2)
            continue
        shot = desktop.frame()
        count, first = images.differences(wanted, shot)
        if count == 0:
            return 0, None, shot
        if best is None or count < best[0]:
            best = (count, first, shot)
        time.sleep(0.1)
    return best if best else (images.FRAME_W * images.FRAME_H, "no window", None)
