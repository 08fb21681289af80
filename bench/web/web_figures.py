#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser version's figures, from one run on this machine.

Usage: web_figures.py BUILD_WEB DESKTOP_SKYPLUNGE

Prints, one figure a line (bench/goals.py reads them):
  - what the page has downloaded when its first logo frame shows, each
    file's size as gzip -9 would serve it, and their sum;
  - likewise when the first jump's course shows (its introduction), a new
    game started from the title at once: every file asked for before the
    course had come;
  - what a whole session with all five courses downloads: every file the
    site's worker keeps, as gzip -9;
  - on a second visit, served by the worker's copy: the first logo frame and
    what was fetched from the server;
  - the size of the site's zip;
  - the first logo frame after navigation from 127.0.0.1, in a fresh
    browser profile each time, median of 3;
  - the median gap between presented frames during a jump in the page and in
    the desktop build, both replaying the same recording in this run;
  - the page's main-thread busy share during that jump (DevTools
    Performance.getMetrics TaskDuration over wall time), and again on an
    emulated phone of 390 x 844 CSS pixels with the touch controls shown.
  - in a headless Firefox too: the first logo frame (median of 3) and the
    median frame gap during the same jump, beside Chromium's and the
    desktop's.
Nothing here is a test: the machine is shared and its figures are noisy.
"""
import ctypes
import gzip
import os
import re
import shutil
import statistics
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "e2e"))
import cdp  # noqa: E402
import images  # noqa: E402
from desktop import Desktop  # noqa: E402
from driver import BrowserError, open_browser  # noqa: E402
from served_site import Site  # noqa: E402

RECORDING = os.path.join(HERE, "jump.rec")
JUMP = 1

# Runs before the page's scripts: the moment skyReady turns true, and the
# time of every draw onto the game's canvas (one present each).
TIMING = """
(() => {
  let ready = false;
  Object.defineProperty(window, 'skyReady', {
    configurable: true,
    get: () => ready,
    set: (value) => { if (value && !ready) window.__readyAt = performance.now(); ready = value; },
  });
  // Time spent in a box at start-up (the colour-depth note of a build that
  // still has it) is the bench's clicking, not the page's loading.
  window.__boxMs = 0;
  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function () {
    const opened = performance.now();
    this.addEventListener('close', () => { window.__boxMs += performance.now() - opened; }, {once: true});
    return showModal.call(this);
  };
  window.__presents = [];
  const note = function () {
    if (this.canvas && this.canvas.id === 'screen') {
      const now = performance.now();
      const last = window.__presents[window.__presents.length - 1];
      if (last === undefined || now - last > 1) window.__presents.push(now);
    }
  };
  for (const kind of [window.CanvasRenderingContext2D, window.ImageBitmapRenderingContext]) {
    if (!kind) continue;
    for (const name of ['putImageData', 'drawImage', 'transferFromImageBitmap']) {
      const original = kind.prototype[name];
      if (!original) continue;
      kind.prototype[name] = function (...args) { note.call(this); return original.apply(this, args); };
    }
  }
})();
"""


def gzip_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def fresh_page(work, site, query="", kind="chromium", phone=None):
    browser = open_browser(kind, tempfile.mkdtemp(dir=work))
    options = {"phone": phone} if phone else {}
    page = browser.open_page(site.url("index.html" + query), before_scripts=[TIMING], wait_load=False, **options)
    return browser, page


def first_logo(work, site, kind="chromium"):
    """(ms from navigation to the first logo frame, the files fetched until then)."""
    browser, page = fresh_page(work, site, kind=kind)
    try:
        deadline = time.monotonic() + 30
        while not page.evaluate("window.__readyAt"):
            if time.monotonic() > deadline:
                raise BrowserError("no logo frame within 30 s")
            page.evaluate("(document.querySelector('dialog[open] [data-answer=ok]') || {click() {}}).click()")
            time.sleep(0.01)
        ready = page.evaluate("window.__readyAt - window.__boxMs")
        names = page.evaluate(
            "performance.getEntriesByType('resource').filter(e => e.responseEnd <= window.__readyAt)"
            ".map(e => e.name).concat([location.href])")
        return ready, names
    finally:
        browser.close()


def downloaded(site, urls):
    """(sum of gzip sizes, 'name size, …') of the site's files at these addresses."""
    files = sorted({site_path(site, url) for url in urls})
    sizes = [(os.path.relpath(path, site.root), gzip_size(path)) for path in files if os.path.isfile(path)]
    return sum(size for _, size in sizes), ", ".join("%s %.1f kB" % (name, size / 1024) for name, size in sizes)


def before_first_course(work, site):
    """What the page fetched by the time the first jump's introduction (which
    draws the course) shows, F2 and Space pressed as soon as they act."""
    browser, page = fresh_page(work, site)
    try:
        page.wait_for("window.skyReady && skyTest.state().gameState === 0", 60, "the title")
        page.key("F2")
        page.wait_for("skyTest.state().gameState === 5", 30, "the selection")
        page.key(" ")
        page.wait_for("skyTest.state().gameState === 4", 60, "the introduction")
        # The introduction's first frame waits for the course: two more passes.
        start = page.evaluate("skyTest.state().pass")
        page.wait_for("skyTest.state().pass >= %d" % (start + 2), 60, "the course drawn")
        # What was asked for before the course had come: what the introduction
        # asks for while it plays (the jump's ground, the landing's tune) is not.
        return page.evaluate(
            "(() => { const all = performance.getEntriesByType('resource');"
            " const course = all.find(e => /course_[0-9]+[.]webp$/.test(e.name));"
            " return all.filter(e => e.responseEnd > 0 && (!course || e.startTime <= course.responseEnd))"
            ".map(e => e.name).concat([location.href]); })()")
    finally:
        browser.close()


def kept_by_worker(build):
    """Every file the site's worker keeps, from its lists."""
    with open(os.path.join(build, "sky_worker.js"), encoding="utf-8") as f:
        text = f.read()
    lists = text[text.find("const FIRST"):text.find("const KEPT")]
    return re.findall(r"'([^']+)'", lists)


def served_requests(site):
    """The paths the server has answered with a body (200), from its log."""
    site.log.flush()
    with open(site.log.name, "rb") as f:
        lines = f.read().decode("utf-8", "replace").splitlines()
    return [m.group(1) for m in (re.search(r'"GET (\S+) HTTP/[0-9.]+" 200 ', line) for line in lines) if m]


def second_visit(work, site):
    """(ms to the first logo frame, the paths fetched from the server) of a
    visit after one that let the worker keep the site."""
    browser = cdp.Chromium(tempfile.mkdtemp(dir=work))
    try:
        first = browser.open_page(site.url("index.html"), before_scripts=[TIMING], wait_load=False)
        first.wait_for("window.skyReady && skyTest.state().gameState === 0", 60, "the title")
        first.wait_for("navigator.serviceWorker.controller !== null", 60, "the worker")
        deadline = time.monotonic() + 60
        while not first.evaluate("caches.keys().then((n) => n.length === 1 && caches.open(n[0]))"
                                 ".then((c) => c && c.match('skyplunge.wasm')).then((r) => !!r)", await_promise=True):
            if time.monotonic() > deadline:
                raise BrowserError("the worker kept no copy within 60 s")
            time.sleep(0.2)
        browser.command("Target.closeTarget", {"targetId": first.target})
        time.sleep(1)
        before = len(served_requests(site))
        page = browser.open_page(site.url("index.html"), before_scripts=[TIMING], wait_load=False)
        page.wait_for("window.__readyAt", 30, "the first logo frame")
        ready = page.evaluate("window.__readyAt - window.__boxMs")
        time.sleep(2)
        return ready, served_requests(site)[before:]
    finally:
        browser.close()


def site_path(site, url):
    path = urllib.parse.urlparse(url).path.lstrip("/") or "index.html"
    return os.path.join(site.root, urllib.parse.unquote(path))


def page_jump(work, site, kind="chromium", phone=None):
    """Median frame gap (ms) and main-thread busy share (% of a core, Chromium
    only; None in Firefox) during the recorded jump."""
    browser, page = fresh_page(work, site, "?replay=jump.rec", kind, phone)
    try:
        chromium = kind == "chromium"
        if chromium:
            page.command("Performance.enable", {"timeDomain": "timeTicks"})
        page.wait_for("window.skyReady && skyTest.state().gameState === %d" % JUMP, 90, "the jump")
        if phone and not page.evaluate("document.body.classList.contains('touch')"):
            raise BrowserError("no touch controls on the phone")
        time.sleep(1)  # past the first frames, which load the course

        def task_seconds():
            metrics = page.command("Performance.getMetrics")["metrics"]
            return {m["name"]: m["value"] for m in metrics}["TaskDuration"]

        start_busy, start_wall = task_seconds() if chromium else 0, time.monotonic()
        start_mark = page.evaluate("window.__presents.length")
        time.sleep(5)
        busy = 100 * (task_seconds() - start_busy) / (time.monotonic() - start_wall) if chromium else None
        times = page.evaluate("window.__presents.slice(%d)" % start_mark)
        still_jumping = page.evaluate("skyTest.state().gameState") == JUMP
        gaps = [b - a for a, b in zip(times, times[1:])]
        return (statistics.median(gaps) if gaps else None), busy, len(gaps), still_jumping
    finally:
        browser.close()


def x_band_reader(desktop):
    """A function that reads the middle band of the desktop window's picture
    (it changes on every frame of a jump) with XGetImage, about a
    millisecond a look."""

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                    ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]

    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.c_void_p]
    # The window goes when the replay ends: a failed read is no reason to end
    # the bench, which Xlib's own handler would do.
    handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
    x.XSetErrorHandler.argtypes = [type(handler)]
    x.XSetErrorHandler(handler)
    x_band_reader.handler = handler  # kept alive while Xlib may call it
    display = x.XOpenDisplay(desktop.display.encode())
    window = int(desktop.window)
    rows = 120

    def band():
        image = x.XGetImage(display, window, 0, 150, images.FRAME_W, rows, 0xFFFFFFFF, 2)
        if not image:
            return None
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * rows)
        x.XDestroyImage(image)
        return data

    return band


def desktop_jump(work, binary):
    """Median gap (ms) between frames of the desktop build in the same
    recorded jump: the times its picture changed, gaps under 100 ms (the
    title and the introduction stand still for longer)."""
    with Desktop(work, binary, ["--replay", RECORDING]) as desktop:
        deadline = time.monotonic() + 60
        while not desktop.find_window():
            if time.monotonic() > deadline or not desktop.alive():
                return None, 0
            time.sleep(0.1)
        band = x_band_reader(desktop)
        changes, last = [], band()
        end = time.monotonic() + 40
        while time.monotonic() < end and desktop.alive():
            now = band()
            if now is not None and now != last:
                changes.append(time.monotonic() * 1000)
                last = now
            time.sleep(0.001)
        gaps = [b - a for a, b in zip(changes, changes[1:]) if b - a < 100]
        return (statistics.median(gaps) if gaps else None), len(gaps)


def firefox_figures(work, site, chromium_gap, desktop_gap):
    """The first logo frame and the jump's frame gap in a headless Firefox,
    beside Chromium's and the desktop's of this run."""
    try:
        logos = [first_logo(work, site, "firefox")[0] for _ in range(3)]
        gap, _, count, still = page_jump(work, site, "firefox")
    except BrowserError as problem:
        print("web firefox: not measured (%s)" % problem)
        return
    print("web firefox first logo frame: %.0f ms after navigation (median of %s)" % (
        statistics.median(logos), ", ".join("%.0f" % ms for ms in logos)))
    if gap is None or desktop_gap is None:
        print("web firefox jump frame gap: not measured (page %s, desktop %s)" % (gap, desktop_gap))
        return
    print("web firefox jump frame gap: %.1f ms median over %d frames; chromium %s ms; desktop %.1f ms; "
          "difference %.1f ms%s" % (gap, count, "-" if chromium_gap is None else "%.1f" % chromium_gap,
                                    desktop_gap, abs(gap - desktop_gap),
                                    "" if still else " (the jump ended while measured)"))


def main():
    build, desktop_binary = sys.argv[1], sys.argv[2]
    for needed in ("index.html", "skyplunge.js", "skyplunge.wasm"):
        if not os.path.isfile(os.path.join(build, needed)):
            print("web: no %s in %s (bash setup.sh --web builds the browser version)" % (needed, build))
            return 1
    work = tempfile.mkdtemp(prefix="sky-web-bench-")
    with Site(work, build) as site:
        with open(RECORDING, "rb") as f:
            site.add_file("jump.rec", f.read())
        runs = [first_logo(work, site) for _ in range(3)]
        total, listed = downloaded(site, runs[0][1])
        print("web downloads before the title: %.1f kB gzip (%s)" % (total / 1024, listed))
        total, listed = downloaded(site, before_first_course(work, site))
        print("web downloads before the first course: %.1f kB gzip (%s)" % (total / 1024, listed))
        total, _ = downloaded(site, [site.url(name) for name in kept_by_worker(build)])
        print("web downloads for a whole session: %.1f kB gzip (every file the worker keeps, all five courses)"
              % (total / 1024))
        cached = [second_visit(work, site) for _ in range(3)]
        fetched = sorted({path for _, paths in cached for path in paths})
        total, _ = downloaded(site, [site.url(path.lstrip("/")) for path in fetched])
        print("web first logo frame, second visit: %.0f ms after navigation (median of %s; from the worker's copy)"
              % (statistics.median(ms for ms, _ in cached), ", ".join("%.0f" % ms for ms, _ in cached)))
        print("web downloads, second visit: %.1f kB gzip (%s)" % (total / 1024, ", ".join(fetched) or "nothing"))
        zip_path = os.path.join(build, "skyplunge-web.zip")
        if os.path.isfile(zip_path):
            print("web site zip: %.2f MB" % (os.path.getsize(zip_path) / 1048576))
        else:
            print("web site zip: missing (%s)" % zip_path)
        logos = [ms for ms, _ in runs]
        print("web first logo frame: %.0f ms after navigation (median of %s)" % (
            statistics.median(logos), ", ".join("%.0f" % ms for ms in logos)))
        gap, busy, count, still = page_jump(work, site)
        desktop_gap, desktop_count = desktop_jump(work, desktop_binary)
        if gap is None or desktop_gap is None:
            print("web jump frame gap: not measured (page %s, desktop %s)" % (gap, desktop_gap))
        else:
            print("web jump frame gap: %.1f ms median over %d frames; desktop %.1f ms over %d; "
                  "difference %.1f ms%s" % (gap, count, desktop_gap, desktop_count, abs(gap - desktop_gap),
                                            "" if still else " (the jump ended while measured)"))
        print("web main thread during a jump: %.1f %% of a core" % busy)
        _, touch_busy, _, touch_still = page_jump(work, site, phone=(390, 844))
        print("web main thread during a jump with touch controls at 390x844: %.1f %% of a core%s" % (
            touch_busy, "" if touch_still else " (the jump ended while measured)"))
        firefox_figures(work, site, gap, desktop_gap)
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
