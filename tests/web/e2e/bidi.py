# SPDX-License-Identifier: GPL-2.0-or-later
"""A headless Firefox driven through WebDriver BiDi.

Firefox serves BiDi on a WebSocket of 127.0.0.1 (--remote-debugging-port 0
picks a free port, which Firefox prints); the messages are JSON. The
profile is new for each browser: its user.js keeps Firefox from reaching
out (no updates, telemetry, safe browsing, first-run pages) and lets
downloads go to a folder without asking.

Python's `websockets` speaks asyncio: one thread runs its loop and files
answers and events under a lock, so the driver's callers stay synchronous,
as they are with cdp.py.
"""
import asyncio
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import driver
from driver import BrowserError

# WebDriver's code points for the keys that type no character, by DOM name.
KEY_VALUES = {
    "F2": "\ue032", "F3": "\ue033", "F4": "\ue034", "F5": "\ue035", "F7": "\ue037", "F11": "\ue03b",
    "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
    "Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "Backspace": "\ue003",
    "Alt": "\ue00a", "Control": "\ue009", "Shift": "\ue008", "Meta": "\ue03d",
}

START_SECONDS = 120 * float(os.environ.get("E2E_SLOW", "1"))

# Preferences of the private profile.
PREFERENCES = {
    # No first-run pages, questions or notes.
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.aboutwelcome.enabled": False,
    "startup.homepage_welcome_url": "",
    "datareporting.policy.firstRunURL": "",
    "browser.tabs.warnOnClose": False,
    # Nothing from outside: updates, telemetry, studies, lists, probes.
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.server": "",
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "browser.discovery.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.downloads.remote.enabled": False,
    "services.settings.server": "http://127.0.0.1:9/",
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "browser.newtabpage.enabled": False,
    "browser.newtab.preload": False,
    "browser.region.network.url": "",
    "browser.search.geoip.url": "",
    "geo.provider.network.url": "",
    "media.gmp-manager.url": "",
    "media.gmp-gmpopenh264.enabled": False,
    "identity.fxaccounts.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "browser.search.update": False,
    "browser.ping-centre.telemetry": False,
    # No spare content process made ahead: the machine's cores are for the page.
    "dom.ipc.processPrelaunch.enabled": False,
    # Downloads go to the folder without a question (the folder is set per browser).
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": True,
    "browser.download.always_ask_before_handling_new_types": False,
    # Tunes stay silent.
    "media.volume_scale": "0.0",
}


def find_firefox():
    for name in ("firefox-esr", "firefox"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no firefox on the PATH: setup.sh --test installs Debian's firefox-esr")


def user_js(preferences):
    return "".join("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value))
                   for name, value in preferences.items())


def from_remote(value):
    """A BiDi remote value as Python: JSON's kinds, undefined as None."""
    kind = value.get("type")
    inner = value.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        return {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                "-Infinity": float("-inf")}.get(inner, inner) if isinstance(inner, str) else inner
    if kind in ("string", "boolean"):
        return inner
    if kind == "bigint":
        return int(inner)
    if kind in ("array", "set"):
        return [from_remote(item) for item in inner or []]
    if kind in ("object", "map"):
        return {(key if isinstance(key, str) else from_remote(key)): from_remote(item)
                for key, item in inner or []}
    return None  # a node, a function, a window...: nothing JSON holds


class Firefox(driver.Browser):
    """One browser process with a private profile, ended by close()."""

    name = "firefox"

    def __init__(self, work_dir, width=800, height=600):
        try:
            import websockets  # noqa: F401 (Debian's python3-websockets)
        except ImportError:
            raise BrowserError("no Python module websockets: setup.sh --test installs python3-websockets,"
                               " for the system's python3") from None
        self.work_dir = work_dir
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=work_dir)
        self.downloads = os.path.join(work_dir, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            prefs.write(user_js(dict(PREFERENCES, **{"browser.download.dir": self.downloads})))
        self._next_id = 0
        self._answers = {}
        self._events = []
        self._lock = threading.Condition()
        self._closed = False
        self._log_path = os.path.join(work_dir, "firefox.log")
        self._log = open(self._log_path, "wb")
        self.process = subprocess.Popen(
            [find_firefox(), "-headless", "-no-remote", "-profile", self.profile,
             "--remote-debugging-port", "0", "--window-size=%d,%d" % (width, height), "about:blank"],
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT,
            env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
        self._loop = asyncio.new_event_loop()
        self._socket = None
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        try:
            # A first start makes the profile's databases: slow on a busy machine.
            address = self._wait_address(START_SECONDS)
            self._call(self._connect(address), 30)
            self.command("session.new", {"capabilities": {}}, timeout=START_SECONDS)
            self.command("session.subscribe", {"events": [
                "log.entryAdded", "browsingContext.downloadWillBegin", "browsingContext.downloadEnd",
                "input.fileDialogOpened"]}, timeout=START_SECONDS)
            self.command("browser.setDownloadBehavior", {"downloadBehavior": {
                "type": "allowed", "destinationFolder": self.downloads}})
        except BaseException:
            self.close()
            raise

    # --- the socket --------------------------------------------------------

    def _wait_address(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with open(self._log_path, "rb") as log:
                found = re.search(rb"WebDriver BiDi listening on (ws://[0-9.:]+)", log.read())
            if found:
                return found.group(1).decode() + "/session"
            if self.process.poll() is not None:
                raise BrowserError("firefox ended at start (exit %s): see %s" % (self.process.returncode,
                                                                                 self._log_path))
            time.sleep(0.05)
        raise BrowserError("firefox opened no BiDi port within %gs" % timeout)

    def _call(self, coroutine, timeout):
        return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(timeout)

    async def _connect(self, address):
        import websockets
        self._socket = await websockets.connect(address, max_size=None, ping_interval=None)
        self._loop.create_task(self._read_messages())

    async def _read_messages(self):
        try:
            async for raw in self._socket:
                message = json.loads(raw)
                with self._lock:
                    if message.get("type") == "event":
                        self._events.append(message)
                    elif "id" in message:
                        self._answers[message["id"]] = message
                    self._lock.notify_all()
        except Exception:  # noqa: BLE001 (the socket closed, whatever the reason)
            pass
        with self._lock:
            self._closed = True
            self._lock.notify_all()

    def send(self, method, params=None):
        with self._lock:
            if self._closed:
                raise BrowserError("firefox's connection closed before " + method)
            self._next_id += 1
            ident = self._next_id
        data = json.dumps({"id": ident, "method": method, "params": params or {}})
        self._call(self._socket.send(data), 30)
        return ident

    def answer(self, ident, method, timeout):
        message = self.take_answer(ident, method, timeout)
        if message.get("type") == "error":
            raise BrowserError("%s: %s: %s" % (method, message.get("error"), message.get("message")))
        return message.get("result", {})

    def command(self, method, params=None, timeout=30):
        return self.answer(self.send(method, params), method, timeout)

    def wait_event(self, method, where=lambda params: True, timeout=30, since=0):
        def first_match():
            for message in self._events[since:]:
                if message.get("method") == method and where(message.get("params", {})):
                    return message["params"]
            return None
        return self.wait_locked(first_match, method, "no %s event within %gs" % (method, timeout), timeout)

    def event_mark(self):
        with self._lock:
            return len(self._events)

    def events(self, method, since=0):
        with self._lock:
            return [m.get("params", {}) for m in self._events[since:] if m.get("method") == method]

    # --- what the scenarios ask -------------------------------------------------

    def open_page(self, url, before_scripts=(), wait_load=True):
        # A tab of a new window: the first window's tab leaves the focus in
        # the address bar, so its document would never have the keys.
        context = self.command("browsingContext.create", {"type": "window"}, timeout=START_SECONDS)["context"]
        page = FirefoxPage(self, context)
        for script in before_scripts:
            self.command("script.addPreloadScript", {
                "functionDeclaration": "() => {\n%s\n}" % script, "contexts": [context]})
        page.navigate(url, wait_load=wait_load)
        return page

    def download_started(self, since):
        return bool(self.events("browsingContext.downloadWillBegin", since))

    def wait_download(self, timeout=30, since=0):
        begun = self.wait_event("browsingContext.downloadWillBegin", timeout=timeout, since=since)
        ended = self.wait_event("browsingContext.downloadEnd", timeout=timeout, since=since,
                                where=lambda p: p.get("url") == begun["url"])
        if ended.get("status") != "complete":
            raise BrowserError("the download of %s ended %s" % (begun["suggestedFilename"], ended.get("status")))
        return begun["suggestedFilename"], ended["filepath"]

    def page_errors(self):
        return [entry.get("text") for entry in self.events("log.entryAdded")
                if entry.get("type") == "javascript" and entry.get("level") == "error"]

    def console_lines(self):
        return ["%s: %s" % (entry.get("level"), entry.get("text")) for entry in self.events("log.entryAdded")
                if entry.get("type") == "console"]

    def close(self):
        if self._socket is not None and not self._closed:
            try:
                self.command("browser.close", timeout=5)
            except BrowserError:
                pass
        if self.process.poll() is None:
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self._socket is not None:
            try:
                self._call(self._socket.close(), 5)
            except Exception:  # noqa: BLE001 (closed already)
                pass
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join(5)
        self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class FirefoxPage(driver.Page):
    """One tab of the browser: a top-level browsing context."""

    def __init__(self, browser, context):
        self.browser = browser
        self.context = context
        self._intercepting = False

    def command(self, method, params=None, timeout=30):
        return self.browser.command(method, dict(params or {}, context=self.context), timeout)

    def navigate(self, url, wait_load=True, timeout=60):
        self.command("browsingContext.navigate", {"url": url, "wait": "complete" if wait_load else "none"},
                     timeout=timeout)

    def reload(self, timeout=60):
        self.command("browsingContext.reload", {"wait": "complete"}, timeout=timeout)

    def evaluate(self, expression, await_promise=False, timeout=30):
        result = self.browser.command("script.evaluate", {
            "expression": expression, "target": {"context": self.context}, "awaitPromise": await_promise,
            "resultOwnership": "none", "userActivation": True}, timeout=timeout)
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise BrowserError("%s: %s" % (expression[:80], details.get("text")))
        return from_remote(result.get("result", {}))

    # --- input ------------------------------------------------------------

    def _keys(self, actions):
        self.command("input.performActions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def key_event(self, kind, key, modifiers=()):
        value = KEY_VALUES.get(key, key)
        held = [KEY_VALUES[name] for name in modifiers]
        if kind == "keyDown":
            self._keys([{"type": "keyDown", "value": v} for v in held + [value]])
        else:
            self._keys([{"type": "keyUp", "value": v} for v in [value] + held[::-1]])

    def type_text(self, text):
        self._keys([{"type": kind, "value": char} for char in text for kind in ("keyDown", "keyUp")])

    def click_at(self, x, y):
        self.command("input.performActions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})

    # --- files --------------------------------------------------------------

    def intercept_file_chooser(self):
        self._intercepting = True

    def answer_file_chooser(self, path, since, timeout=30):
        opened = self.browser.wait_event("input.fileDialogOpened", timeout=timeout, since=since,
                                         where=lambda p: p.get("context") == self.context)
        if "element" not in opened:
            raise BrowserError("the file chooser was not opened by an element of the page")
        self.command("input.setFiles", {"element": opened["element"], "files": [path]})

    # --- pictures -----------------------------------------------------------

    def screenshot(self, path):
        data = self.command("browsingContext.captureScreenshot", {}, timeout=60)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path
