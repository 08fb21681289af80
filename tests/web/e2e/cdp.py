# SPDX-License-Identifier: GPL-2.0-or-later
"""A headless Chromium driven through its DevTools protocol over a pipe.

Chromium reads commands from file descriptor 3 and writes answers and events
to file descriptor 4, each a JSON message ended by a NUL byte
(--remote-debugging-pipe). No port is opened, so sessions never collide.

    with Chromium(work_dir) as browser:
        page = browser.open_page(url, before_scripts=[...])
        page.key("F2")
        page.evaluate("skyTest.state()")
"""
import base64
import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import driver
from driver import BrowserError


# Keys by their DOM name: (code, Windows virtual key, text typed).
KEYS = {
    "F2": ("F2", 113, ""), "F3": ("F3", 114, ""), "F4": ("F4", 115, ""),
    "F5": ("F5", 116, ""), "F7": ("F7", 118, ""), "F11": ("F11", 122, ""),
    "ArrowLeft": ("ArrowLeft", 37, ""), "ArrowUp": ("ArrowUp", 38, ""),
    "ArrowRight": ("ArrowRight", 39, ""), "ArrowDown": ("ArrowDown", 40, ""),
    " ": ("Space", 32, " "), "Tab": ("Tab", 9, ""), "Enter": ("Enter", 13, "\r"),
    "Escape": ("Escape", 27, ""), "Backspace": ("Backspace", 8, ""),
}
# Letters, as typed without Shift.
KEYS.update({chr(c): ("Key" + chr(c).upper(), ord(chr(c).upper()), chr(c)) for c in range(ord("a"), ord("z") + 1)})
MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no chromium on the PATH: setup.sh --test installs Debian's chromium")


def _above_nine(fd):
    high = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return high


class Chromium(driver.Browser):
    """One browser process with a private profile, ended by close()."""

    name = "chromium"

    def __init__(self, work_dir, width=800, height=600, extra_args=()):
        self.work_dir = work_dir
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=work_dir)
        self.downloads = os.path.join(work_dir, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        self._next_id = 0
        self._answers = {}
        self._events = []
        self._lock = threading.Condition()
        self._closed = False
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The child's ends go above 9, so that moving them onto 3 and 4
        # never overwrites one with the other.
        to_browser_r = _above_nine(to_browser_r)
        from_browser_w = _above_nine(from_browser_w)

        args = [
            find_chromium(), "--headless=new", "--remote-debugging-pipe",
            "--user-data-dir=" + self.profile, "--no-first-run", "--no-default-browser-check",
            "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--mute-audio",
            "--disable-extensions", "--disable-component-update", "--disable-sync",
            "--window-size=%d,%d" % (width, height), *extra_args, "about:blank",
        ]
        self._log = open(os.path.join(work_dir, "chromium.log"), "wb")
        # bash (dash knows no fd above 9) puts the pipe ends on 3 and 4 and becomes chromium.
        wired = ["bash", "-c", 'exec "$0" "$@" 3<&%d 4>&%d %d<&- %d>&-'
                 % (to_browser_r, from_browser_w, to_browser_r, from_browser_w)] + args
        self.process = subprocess.Popen(wired, stdin=subprocess.DEVNULL, stdout=self._log,
                                        stderr=subprocess.STDOUT,
                                        pass_fds=(to_browser_r, from_browser_w))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._reader = threading.Thread(target=self._read_messages, daemon=True)
        self._reader.start()
        self.command("Browser.getVersion", timeout=60)
        self.command("Browser.setDownloadBehavior", {
            "behavior": "allowAndName", "downloadPath": self.downloads, "eventsEnabled": True})

    # --- the pipe ---------------------------------------------------------

    def _read_messages(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._lock:
                    self._closed = True
                    self._lock.notify_all()
                return
            pending += chunk
            *messages, pending = pending.split(b"\0")
            with self._lock:
                for raw in messages:
                    message = json.loads(raw)
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self._events.append(message)
                self._lock.notify_all()

    def send(self, method, params=None, session=None):
        """Sends a command; returns its id for answer()."""
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]
        return ident

    def answer(self, ident, method, timeout):
        message = self.take_answer(ident, method, timeout)
        if "error" in message:
            raise BrowserError("%s: %s" % (method, message["error"].get("message")))
        return message.get("result", {})

    def command(self, method, params=None, session=None, timeout=30):
        return self.answer(self.send(method, params, session), method, timeout)

    def wait_event(self, method, session=None, where=lambda params: True, timeout=30, since=0):
        """The first event named `method` (of `session`, if given) at or after
        position `since` whose parameters satisfy `where`."""
        def first_match():
            for message in self._events[since:]:
                if message.get("method") != method:
                    continue
                if session and message.get("sessionId") != session:
                    continue
                if where(message.get("params", {})):
                    return message["params"]
            return None
        return self.wait_locked(first_match, method, "no %s event within %gs" % (method, timeout), timeout)

    def event_mark(self):
        """A position in the event list: wait_event(since=mark) sees only later events."""
        with self._lock:
            return len(self._events)

    def events(self, method):
        with self._lock:
            return [m.get("params", {}) for m in self._events if m.get("method") == method]

    # --- pages ------------------------------------------------------------

    def open_page(self, url, before_scripts=(), focused=True, wait_load=True, phone=None):
        """A new tab: `before_scripts` run in every document before its own
        scripts; `focused` makes the page believe it has the focus; `phone`
        = (width, height) makes it a touch screen of that many CSS pixels
        whose only pointer is a finger."""
        target = self.command("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.command("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.command("Page.enable")
        page.command("Runtime.enable")
        for script in before_scripts:
            page.command("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        if focused:
            page.command("Emulation.setFocusEmulationEnabled", {"enabled": True})
        if phone:
            page.emulate_phone(*phone)
        page.navigate(url, wait_load=wait_load)
        return page

    def download_started(self, since):
        return bool(self.events("Browser.downloadWillBegin")[since:])

    def page_errors(self):
        found = []
        for event in self.events("Runtime.exceptionThrown"):
            details = event.get("exceptionDetails", {})
            found.append(details.get("exception", {}).get("description") or details.get("text"))
        return found

    def console_lines(self):
        return ["%s: %s" % (event.get("type"), " ".join(str(a.get("value", a.get("description", "")))
                                                          for a in event.get("args", [])))
                for event in self.events("Runtime.consoleAPICalled")]

    def wait_download(self, timeout=30, since=0):
        """(suggested name, path) of the next download finished after `since`."""
        begun = self.wait_event("Browser.downloadWillBegin", timeout=timeout, since=since)
        guid = begun["guid"]
        self.wait_event("Browser.downloadProgress", timeout=timeout, since=since,
                        where=lambda p: p.get("guid") == guid and p.get("state") == "completed")
        return begun["suggestedFilename"], os.path.join(self.downloads, guid)

    def close(self):
        if self.process.poll() is None:
            try:
                self.command("Browser.close", timeout=5)
            except BrowserError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page(driver.Page):
    """One tab of the browser, reached through its flat session."""

    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        # Whether evaluate() counts as the user's gesture (the browser's
        # autoplay and full-screen rules follow it).
        self.gesture = True
        self._fingers = {}

    def command(self, method, params=None, timeout=30):
        return self.browser.command(method, params, self.session, timeout)

    def wait_event(self, method, where=lambda params: True, timeout=30, since=0):
        return self.browser.wait_event(method, self.session, where, timeout, since)

    def navigate(self, url, wait_load=True, timeout=60):
        mark = self.browser.event_mark()
        result = self.command("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise BrowserError("cannot open %s: %s" % (url, result["errorText"]))
        if wait_load:
            self.wait_event("Page.loadEventFired", timeout=timeout, since=mark)

    def reload(self, timeout=60):
        mark = self.browser.event_mark()
        self.command("Page.reload")
        self.wait_event("Page.loadEventFired", timeout=timeout, since=mark)

    def evaluate(self, expression, await_promise=False, timeout=30):
        """The value of a JavaScript expression (JSON-able); an exception in
        the page raises BrowserError with its text."""
        result = self.command("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": await_promise,
            "userGesture": self.gesture}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("%s: %s" % (expression[:80], text))
        return result["result"].get("value")

    # --- input ------------------------------------------------------------

    def key_event(self, kind, key, modifiers=()):
        code, vk, text = KEYS[key]
        mask = 0
        for name in modifiers:
            mask |= MODIFIERS[name]
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                  "nativeVirtualKeyCode": vk, "modifiers": mask}
        if kind == "keyDown" and text and not (mask & (MODIFIERS["Control"] | MODIFIERS["Alt"])):
            params["text"] = text
            params["unmodifiedText"] = text
        self.command("Input.dispatchKeyEvent", params)

    def type_text(self, text):
        for char in text:
            self.command("Input.insertText", {"text": char})

    def click_at(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.command("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                      "button": "left", "clickCount": 1})

    def click(self, selector):
        """Clicks the middle of the element the selector finds, as a mouse would."""
        box = self.middle_of(selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.command("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                      "button": "left", "clickCount": 1})

    # --- touch --------------------------------------------------------------

    def emulate_phone(self, width, height, scale=1):
        self.command("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.command("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def _touch_event(self, kind, fingers=None):
        fingers = self._fingers if fingers is None else fingers
        points = [{"x": x, "y": y, "id": ident} for ident, (x, y) in sorted(fingers.items())]
        self.command("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def finger_down(self, ident, x, y):
        """Finger `ident` touches (x, y) in CSS pixels; the others stay where they are."""
        self._fingers[ident] = (x, y)
        self._touch_event("touchStart")

    def finger_move(self, ident, x, y):
        self._fingers[ident] = (x, y)
        self._touch_event("touchMove")

    def finger_up(self, ident):
        """Finger `ident` lifts; the others stay down."""
        # A touchEnd ends the points it names, and only those.
        self._touch_event("touchEnd", {ident: self._fingers.pop(ident)})

    def fingers_cancelled(self):
        """The system takes every touch (touchcancel)."""
        self._fingers.clear()
        self._touch_event("touchCancel")

    def tap_at(self, x, y, ident=90):
        self.finger_down(ident, x, y)
        self.finger_up(ident)

    def middle_of(self, selector):
        """The middle of the element the selector finds, in CSS pixels."""
        box = self.evaluate("(() => { const e = document.querySelector(%s); if (!e) return null;"
                            " const r = e.getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()"
                            % json.dumps(selector))
        if not box:
            raise BrowserError("no element " + selector)
        return box

    def tap(self, selector, ident=90):
        self.tap_at(*self.middle_of(selector), ident=ident)

    # --- files --------------------------------------------------------------

    def intercept_file_chooser(self):
        self.command("Page.setInterceptFileChooserDialog", {"enabled": True})

    def answer_file_chooser(self, path, since, timeout=30):
        """Gives `path` to the file chooser opened after event mark `since`."""
        opened = self.wait_event("Page.fileChooserOpened", timeout=timeout, since=since)
        self.command("DOM.setFileInputFiles", {"files": [path], "backendNodeId": opened["backendNodeId"]})

    # --- pictures -----------------------------------------------------------

    def screenshot(self, path):
        data = self.command("Page.captureScreenshot", {"format": "png"}, timeout=60)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path

    def set_window_size(self, width, height):
        window = self.browser.command("Browser.getWindowForTarget", {"targetId": self.target})
        self.browser.command("Browser.setWindowBounds", {
            "windowId": window["windowId"], "bounds": {"width": width, "height": height}})
