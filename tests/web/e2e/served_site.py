# SPDX-License-Identifier: GPL-2.0-or-later
"""The page served from 127.0.0.1 by a private `python3 -m http.server`.

The server serves a folder of its own: links to every entry of the web build
plus the files a scenario adds (recordings for ?replay=), so nothing is ever
written into the build folder.
"""
import os
import socket
import subprocess
import sys
import time

# Ports tried in order; SKY_E2E_PORTS="FIRST-LAST" moves the range.
DEFAULT_PORTS = "8190-8199"


def ports():
    first, last = os.environ.get("SKY_E2E_PORTS", DEFAULT_PORTS).split("-")
    return range(int(first), int(last) + 1)


def port_is_free(port):
    """True when no server listens on `port`. Connections of an earlier
    scenario's server that linger there (TIME_WAIT, a minute) do not count:
    the server binds as the probe does, with SO_REUSEADDR."""
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind(("127.0.0.1", port))
        except OSError:
            return False
    return True


def answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


class Site:
    """A served folder; `url(path)` is the address of a file in it."""

    def __init__(self, work_dir, build_dir=None, extra_files=None):
        self.root = os.path.join(work_dir, "site")
        os.makedirs(self.root)
        if build_dir:
            for name in os.listdir(build_dir):
                os.symlink(os.path.join(os.path.abspath(build_dir), name), os.path.join(self.root, name))
        for name, source in (extra_files or {}).items():
            with open(source, "rb") as src, open(os.path.join(self.root, name), "wb") as dst:
                dst.write(src.read())
        self.log = open(os.path.join(work_dir, "http.log"), "wb")
        self.process = None
        self.port = None
        self._start()

    def _serve(self, port):
        """True once a server answers on `port`."""
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port), "--directory", self.root],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and self.process.poll() is None:
            if answers(port):
                self.port = port
                return True
            time.sleep(0.05)
        self.stop()
        return False

    def _start(self):
        for port in ports():
            if port_is_free(port) and self._serve(port):
                return
            # taken in the meantime, or it did not come up: the next one
        raise RuntimeError("no free port in %s for the page's server" % os.environ.get(
            "SKY_E2E_PORTS", DEFAULT_PORTS))

    def start_again(self):
        """The server back on the port it had (the page's origin), after stop()."""
        if not self._serve(self.port):
            raise RuntimeError("the page's server cannot take port %d again" % self.port)

    def add_file(self, name, data):
        """A file of the scenario's own, in place of the build's file of that name
        (whose link goes first: the build itself is never written)."""
        path = os.path.join(self.root, name)
        if os.path.islink(path):
            os.unlink(path)
        with open(path, "wb") as out:
            out.write(data)

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        self.log.close()
