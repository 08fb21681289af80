# SPDX-License-Identifier: GPL-2.0-or-later
"""What the scenarios ask of a browser, whichever one runs them.

cdp.py (Chromium, DevTools over a pipe) and bidi.py (Firefox, WebDriver
BiDi over a local WebSocket) implement these two classes; the scenarios and
the bench speak only to them, so a scenario is written once and runs in both.

    with open_browser("firefox", work_dir) as browser:
        page = browser.open_page(url, before_scripts=[...])
        page.key("F2")
        page.evaluate("skyTest.state()")
"""
import json
import time

BROWSERS = ("chromium", "firefox")


class BrowserError(Exception):
    pass


def open_browser(kind, work_dir, **options):
    """A new browser of `kind` with a private profile in `work_dir`."""
    if kind == "chromium":
        import cdp
        return cdp.Chromium(work_dir, **options)
    if kind == "firefox":
        import bidi
        return bidi.Firefox(work_dir, **options)
    raise BrowserError("no driver for a browser called %r" % kind)


class Browser:
    """One browser process; `downloads` is the folder its downloads land in."""

    name = "browser"
    downloads = None

    def wait_locked(self, found, waiting_for, missing, timeout):
        """What `found()` gives once it is not None, asked under `_lock`,
        which the browser's reader thread wakes whenever a message comes in.
        `waiting_for` names the wait if the browser ends; `missing` is the
        complaint when `timeout` passes."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                result = found()
                if result is not None:
                    return result
                if self._closed:
                    raise BrowserError("%s ended while waiting for %s" % (self.name, waiting_for))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError(missing)
                self._lock.wait(left)

    def take_answer(self, ident, method, timeout):
        """The message answering request `ident`, which the reader thread
        files in `_answers`."""
        return self.wait_locked(lambda: self._answers.pop(ident, None), method,
                                "no answer to %s within %gs" % (method, timeout), timeout)

    def open_page(self, url, before_scripts=(), wait_load=True):
        """A new focused tab at `url`; `before_scripts` run in each of its
        documents before the document's own scripts."""
        raise NotImplementedError

    def event_mark(self):
        """A point in the browser's history of events: the `since` of the
        waits below, which then see only what happened after it."""
        raise NotImplementedError

    def download_started(self, since):
        """Whether a download began after the mark `since`."""
        raise NotImplementedError

    def wait_download(self, timeout=30, since=0):
        """(suggested name, path of the finished file) of the next download
        that began after the mark `since`."""
        raise NotImplementedError

    def page_errors(self):
        """The texts of the exceptions no script of the page caught."""
        raise NotImplementedError

    def console_lines(self):
        """The page's console messages, oldest first, each 'level: text'."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    """One tab. `browser` is the Browser it belongs to."""

    browser = None

    def navigate(self, url, wait_load=True, timeout=60):
        raise NotImplementedError

    def reload(self, timeout=60):
        raise NotImplementedError

    def evaluate(self, expression, await_promise=False, timeout=30):
        """The value of a JavaScript expression (JSON-able), run as a user's
        action would (it may open full screen); an exception in the page
        raises BrowserError with its text."""
        raise NotImplementedError

    def key_event(self, kind, key, modifiers=()):
        """'keyDown' or 'keyUp' of `key` (a DOM key name of cdp.KEYS) with the
        modifiers ('Alt', 'Control', 'Shift', 'Meta') held."""
        raise NotImplementedError

    def type_text(self, text):
        raise NotImplementedError

    def click_at(self, x, y):
        """A left click at the point (x, y) of the viewport, as a mouse does it."""
        raise NotImplementedError

    def intercept_file_chooser(self):
        """From now on the page's file choosers wait for answer_file_chooser."""
        raise NotImplementedError

    def answer_file_chooser(self, path, since, timeout=30):
        """Gives `path` to the file chooser opened after the mark `since`."""
        raise NotImplementedError

    def screenshot(self, path):
        raise NotImplementedError

    # --- shared by both --------------------------------------------------------

    def wait_for(self, expression, timeout, what, interval=0.05):
        """Polls until the expression is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise BrowserError("timed out after %gs waiting for %s (%s was %r)"
                                   % (timeout, what, expression, value))
            time.sleep(interval)

    def key(self, key, modifiers=()):
        """A tap: pressed and let go."""
        self.key_event("keyDown", key, modifiers)
        self.key_event("keyUp", key, modifiers)

    def click(self, selector):
        """Clicks the middle of the element the selector finds, as a mouse would."""
        box = self.evaluate("(() => { const e = document.querySelector(%s); if (!e) return null;"
                            " const r = e.getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()"
                            % json.dumps(selector))
        if not box:
            raise BrowserError("nothing to click: " + selector)
        self.click_at(box[0], box[1])
