#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser version's end-to-end scenarios: the real page in a headless
Chromium, served from 127.0.0.1, driven by keys, clicks, a stand-in gamepad,
downloads and uploads, and checked through the page's test hooks
(window.skyTest), its dialogs and its frames.

Usage: scenarios.py NAME --web-build DIR --source DIR --artefacts DIR
                    [--desktop SKYPLUNGE] [--saved-game-check TOOL]
Exit status 0 when the scenario holds. Every wait has a deadline; the
browser, the server and the temporary folder go away whatever happens
(E2E_KEEP=1 keeps the folder). A failure keeps a screenshot of the page and
its last frame in the artefacts folder.
"""
import argparse
import contextlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import hooks  # noqa: E402
import images  # noqa: E402
from desktop import Desktop, wait_for_frame  # noqa: E402
from served_site import Site  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# Deadlines are for a busy 2-core machine; E2E_SLOW=2 doubles them.
SLOW = float(os.environ.get("E2E_SLOW", "1"))

# The game's screens (game/game_state.h).
TITLE, JUMP, COMPLETE, INTRO, SELECT = 0, 1, 2, 4, 5

# The frame shows back-buffer point (x, y) at (x - 3, y - 41).
ORIGIN = (3, 41)


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def log(message):
    print("[%s] %s" % (time.strftime("%H:%M:%S"), message), file=sys.stderr, flush=True)


def frame_point(image, bx, by):
    return images.pixel(image, bx - ORIGIN[0], by - ORIGIN[1])


def is_red(p):
    return p[0] >= 160 and p[1] <= 70 and p[2] <= 70


def is_blue(p):
    return p[2] >= 160 and p[0] <= 70 and p[1] <= 70


def is_dark(p):
    return max(p) <= 40


def is_plain(p):
    # black, or a shade the red, blue or purple gradients can produce
    return p[1] <= 40 and (p[0] <= 40 or p[2] <= 40 or abs(p[0] - p[2]) <= 16)


def verdict(frame):
    """'failed' or 'landed' when the frame shows a verdict's gradient (red or
    blue on the left, dark on the right, from top to bottom), else None."""
    left = [frame_point(frame, 10, y) for y in (60, 300)]
    if not all(is_dark(frame_point(frame, 250, y)) for y in (60, 300)):
        return None
    if all(is_red(p) for p in left):
        return "failed"
    if all(is_blue(p) for p in left):
        return "landed"
    return None


def arrow_box(row):
    return 36, 146 + 64 * row, 68, 178 + 64 * row


def cursor_row(frame):
    """The selection row the arrow points at: the arrow box with picture
    pixels in it (the others show only the gradient)."""
    busy = []
    for row in range(3):
        x0, y0, x1, y1 = arrow_box(row)
        busy.append(sum(not is_plain(frame_point(frame, x, y)) for y in range(y0, y1) for x in range(x0, x1)))
    rows = [row for row, count in enumerate(busy) if count >= 40]
    return rows[0] if len(rows) == 1 else None


class Game:
    """The game's page in one tab, spoken to through its hooks."""

    def __init__(self, run, page):
        self.run = run
        self.page = page

    def state(self):
        return self.page.evaluate("skyTest.state()")

    def wait_state(self, what, test, timeout=30):
        deadline = time.monotonic() + timeout * SLOW
        while True:
            state = self.state()  # None until the game has started
            if state and test(state):
                return state
            if time.monotonic() >= deadline:
                raise Failed("timed out waiting for %s; the game's state: %s" % (what, state))
            time.sleep(0.05)

    def wait_screen(self, screen, timeout=30):
        return self.wait_state("screen %d" % screen, lambda s: s["gameState"] == screen, timeout)

    def passes_go_on(self, count=10, timeout=10):
        start = self.state()["pass"]
        return self.wait_state("%d more passes" % count, lambda s: s["pass"] >= start + count, timeout)

    def frame(self):
        return images.from_frame_hook(self.page.evaluate("skyTest.frame()"))

    def key(self, key, modifiers=()):
        self.page.key(key, modifiers)

    def wait_ready(self, timeout=30):
        """The first logo frame. A colour-depth box at start-up (which the
        title scenario refuses) is answered OK here, so that the other
        scenarios test what they are about."""
        self.page.wait_for("window.skyReady === true || /higher than High Color/.test("
                           "(document.querySelector('dialog[data-box=message][open]') || {}).innerText)",
                           timeout * SLOW, "the first logo frame")
        if not self.page.evaluate("window.skyReady === true"):
            self.run.depth_box_shown = True
            self.answer_box("message", "ok")
            self.page.wait_for("window.skyReady === true", timeout * SLOW, "the first logo frame")

    # --- menus and boxes ---------------------------------------------------

    def menu_items(self):
        return self.page.evaluate(
            "Array.from(document.querySelectorAll('#menubar [data-item]'))"
            ".map(b => [b.dataset.item, b.getAttribute('aria-checked'), b.disabled])")

    def click_menu(self, item):
        self.page.evaluate("document.querySelector('#menubar [data-item=%s]').click()" % item)

    def checked(self, item):
        return self.page.evaluate(
            "document.querySelector('#menubar [data-item=%s]').getAttribute('aria-checked')" % item) == "true"

    def open_box(self):
        """The kind of the dialog that is open, or None."""
        return self.page.evaluate("(document.querySelector('dialog[data-box][open]') || {dataset: {}})"
                                  ".dataset.box || null")

    def wait_box(self, kind, timeout=30):
        self.page.wait_for("!!document.querySelector('dialog[data-box=%s][open]')" % kind,
                           timeout * SLOW, "the %s box" % kind)
        return self.page.evaluate("document.querySelector('dialog[data-box=%s][open]').innerText" % kind)

    def answer_box(self, kind, answer):
        self.page.click("dialog[data-box=%s][open] [data-answer=%s]" % (kind, answer))
        self.page.wait_for("!document.querySelector('dialog[data-box=%s][open]')" % kind,
                           10 * SLOW, "the %s box to close" % kind)

    # --- a game under way --------------------------------------------------

    def to_selection(self):
        self.wait_screen(TITLE, 60)
        self.key("F2")
        self.wait_screen(SELECT)

    def to_jump(self):
        """From the title to the first frames of a jump with the faller on the first row."""
        self.to_selection()
        self.key(" ")
        self.wait_screen(INTRO)
        return self.wait_screen(JUMP, 60)

    def wait_verdict(self, timeout=120):
        """The judged landing: the scene gives way to a red or blue gradient."""
        deadline = time.monotonic() + timeout * SLOW
        while True:
            state = self.state()
            # The first frames of a jump may still show the introduction's gradient.
            if state["gameState"] == JUMP and state["landed"]:
                found = verdict(self.frame())
                if found:
                    return found
            check(time.monotonic() < deadline, "no verdict within %gs: %s" % (timeout, state))
            time.sleep(0.1)

    def wait_cursor(self, row, timeout=10):
        deadline = time.monotonic() + timeout * SLOW
        while True:
            found = cursor_row(self.frame())
            if found == row:
                return
            check(time.monotonic() < deadline, "the cursor is on row %s, not %d" % (found, row + 1))
            time.sleep(0.05)


class Run:
    """One scenario's temporary folder, site, browser and pages."""

    def __init__(self, args, name):
        self.args = args
        self.name = name
        self.work = tempfile.mkdtemp(prefix="sky-web-e2e-")
        self.artefacts = args.artefacts
        os.makedirs(self.artefacts, exist_ok=True)
        self.stack = contextlib.ExitStack()
        self.pages = []
        self._site = None
        self._browser = None
        self.depth_box_shown = False

    def web_build(self):
        build = self.args.web_build
        for needed in ("index.html", "skyplunge.js", "skyplunge.wasm"):
            check(build and os.path.isfile(os.path.join(build, needed)),
                  "no %s in the web build %s: build it first (setup.sh --test does)" % (needed, build))
        return build

    def site(self):
        if not self._site:
            self._site = self.stack.enter_context(Site(self.work, self.web_build()))
        return self._site

    def browser(self):
        if not self._browser:
            self._browser = self.stack.enter_context(cdp.Chromium(self.work))
        return self._browser

    def open_game(self, query="", gamepad=False):
        scripts = [hooks.KEY_LOG] + ([hooks.GAMEPAD] if gamepad else [])
        page = self.browser().open_page(self.site().url("index.html" + query), before_scripts=scripts)
        page.intercept_file_chooser()
        self.pages.append(page)
        game = Game(self, page)
        game.wait_ready()
        return game

    def page_errors(self):
        found = []
        for event in self.browser().events("Runtime.exceptionThrown"):
            details = event.get("exceptionDetails", {})
            found.append(details.get("exception", {}).get("description") or details.get("text"))
        return found

    def keep_evidence(self):
        for i, page in enumerate(self.pages):
            stem = os.path.join(self.artefacts, "web-%s-%d" % (self.name, i))
            with contextlib.suppress(Exception):
                page.screenshot(stem + "-page.png")
                log("page kept: %s-page.png" % stem)
            with contextlib.suppress(Exception):
                images.write_png(stem + "-frame.png", Game(self, page).frame())
        if self._browser:
            for event in self._browser.events("Runtime.consoleAPICalled")[-30:]:
                args = " ".join(str(a.get("value", a.get("description", ""))) for a in event.get("args", []))
                log("console.%s: %s" % (event.get("type"), args))
            for error in self.page_errors():
                log("page error: %s" % error)

    def close(self):
        self.stack.close()
        if os.environ.get("E2E_KEEP"):
            log("kept: " + self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)


SCENARIOS = {}


def scenario(function):
    SCENARIOS[function.__name__] = function
    return function


def no_page_errors(run):
    errors = run.page_errors()
    check(not errors, "the page threw: %s" % errors[:3])


# --- the driver itself, on a page of our own --------------------------------

@scenario
def driver(run):
    """Keys, the default-prevented log, downloads, the file chooser, the stand-in
    pad, a hidden tab and a lost focus, each seen by a small page: the other
    scenarios rely on every one of them."""
    site = run.stack.enter_context(Site(run.work, extra_files={
        "index.html": os.path.join(HERE, "fixtures", "driver_page.html")}))
    browser = run.browser()
    page = browser.open_page(site.url("index.html"), before_scripts=[hooks.KEY_LOG, hooks.GAMEPAD])
    page.intercept_file_chooser()
    run.pages.append(page)

    page.key("F5")
    page.key("ArrowDown")
    seen = page.evaluate(hooks.TAKE_KEYS)
    check(seen == [["keydown", "F5", True], ["keyup", "F5", False],
                   ["keydown", "ArrowDown", False], ["keyup", "ArrowDown", False]],
          "the key log: %s" % seen)
    check(page.evaluate("location.href").endswith("index.html"), "the page went elsewhere")

    mark = browser.event_mark()
    page.key("x")
    name, path = browser.wait_download(since=mark)
    with open(path, "rb") as f:
        check((name, f.read()) == ("four bytes.spg", bytes([1, 2, 3, 250])), "the download: %s" % name)

    upload = os.path.join(run.work, "up.spg")
    with open(upload, "wb") as f:
        f.write(b"\x00\xffab")
    mark = browser.event_mark()
    page.key("Enter")
    page.answer_file_chooser(upload, since=mark)
    got = page.wait_for("window.seen.upload", 10, "the upload")
    check(got == ["chooser", "up.spg", [0, 255, 97, 98]], "the upload: %s" % got)
    page.evaluate("window.seen.upload = null")
    mark = browser.event_mark()
    page.click("#visible")
    page.answer_file_chooser(upload, since=mark)
    got = page.wait_for("window.seen.upload", 10, "the upload by a click")
    check(got == ["visible", "up.spg", [0, 255, 97, 98]], "the upload by a click: %s" % got)

    page.evaluate("__skyPad.plug(); __skyPad.set([-1, 0.5], [0])")
    page.wait_for("window.seen.padConnected === 1 && window.seen.padX === -1", 5, "the pad")

    check(page.evaluate(hooks.HIDE_TAB) is True, "the tab did not hide")
    check(page.evaluate(hooks.SHOW_TAB) is True, "the tab did not show again")
    check(page.evaluate("window.seen.visibility") == ["hidden", "visible"], "visibility changes")
    blurs = page.evaluate("window.seen.blur")
    page.evaluate(hooks.BLUR_WINDOW)
    lost = page.evaluate("[window.seen.blur, document.hasFocus()]")
    check(lost == [blurs + 1, False], "the lost focus: %s" % lost)
    check(page.evaluate(hooks.FOCUS_WINDOW) is True, "the focus came back")
    no_page_errors(run)


# --- the game ----------------------------------------------------------------

def menu_item_names(source):
    """The MenuItem names of platform/main_window.h's kMenuItems, in order."""
    with open(os.path.join(source, "platform", "main_window.h")) as f:
        text = f.read()
    table = re.search(r"kMenuItems\[\]\s*=\s*\{(.*?)\};", text, re.S).group(1)
    return re.findall(r"MenuItem::(\w+)", table)


@scenario
def title(run):
    """The page shows the logo, then the title with the menu bar of the desktop."""
    game = run.open_game()
    check(not run.depth_box_shown, "a box about the colour depth opened at start-up")
    state = game.wait_screen(TITLE, 60)
    check(state["score"] == 0 and not state["paused"], "title state: %s" % state)
    # The state turns to the title at the start of the pass that draws it.
    deadline = time.monotonic() + 10 * SLOW
    frame = game.frame()
    while not is_blue(frame_point(frame, 10, 60)) and time.monotonic() < deadline:
        time.sleep(0.05)
        frame = game.frame()
    check(is_blue(frame_point(frame, 10, 60)), "no blue gradient on the title: %s" % (frame_point(frame, 10, 60),))
    check(images.distinct_colours(frame) > 20, "the title frame is nearly plain")
    items = game.menu_items()
    names = [i[0] for i in items]
    # The desktop's items in the desktop's order; the page may add its own
    # (recordings, for one) between them.
    wanted = menu_item_names(run.args.source)
    check([name for name in names if name in wanted] == wanted, "menu items: %s" % names)
    marks = {name: checked for name, checked, _ in items}
    check(marks["MIDI"] == "true" and marks["Gradients"] == "true" and marks["Pause"] != "true",
          "first check marks: %s" % marks)
    # The large courses wait until the logo shows, and then come by themselves.
    courses = game.page.evaluate(
        "performance.getEntriesByType('resource').filter(e => /course_[0-9]+[.]png$/.test(e.name))"
        ".map(e => e.startTime)")
    logo_at = game.page.evaluate("skyTest.readyAtMs")
    check(len(courses) == 5 and min(courses) >= logo_at,
          "courses fetched at %s ms, the logo shown at %s ms" % (courses, logo_at))
    no_page_errors(run)


@scenario
def selection(run):
    """F2 opens the selection; a tap of Down moves the arrow one row, once."""
    game = run.open_game()
    game.to_selection()
    game.wait_cursor(0)
    game.key("ArrowDown")
    game.wait_cursor(1)
    game.passes_go_on(20)
    game.wait_cursor(1, timeout=0)
    game.key("ArrowDown")
    game.wait_cursor(2)
    no_page_errors(run)


@scenario
def jump(run):
    """A jump with the parachute opened ends in a judged landing whose score stands."""
    game = run.open_game()
    game.to_jump()
    game.passes_go_on(150, 60)
    game.key(" ")
    verdict = game.wait_verdict()
    score = game.state()["score"]
    # About 150 passes of free fall at 5 points each, then the canopy's 1 a frame.
    check(score >= 150 * 5, "the jump scored %d" % score)
    # The verdict waits for Space, and the name box (the first score of a new
    # profile is a record) leaves the game running: the score stands meanwhile.
    game.passes_go_on(30)
    check(game.state()["score"] == score, "the score moved after the verdict: %d, then %d"
          % (score, game.state()["score"]))
    if game.open_box() == "highscore":
        game.answer_box("highscore", "ok")
    log("verdict: %s, score %d" % (verdict, score))
    no_page_errors(run)


@scenario
def high_score(run):
    """A failed landing with a better score asks for a name, which is still
    there after a reload (stored before the game went on)."""
    game = run.open_game()
    game.wait_screen(TITLE, 60)
    first_title = game.frame()
    game.to_jump()
    check(game.wait_verdict() == "failed", "the landing without a parachute was not failed")
    game.wait_box("highscore", 60)
    game.page.evaluate("document.querySelector('dialog[data-box=highscore][open] input[name=name]').focus()")
    game.page.evaluate("document.querySelector('dialog[data-box=highscore][open] input[name=name]').value = ''")
    game.page.type_text("Ada Lovely")
    game.answer_box("highscore", "ok")
    game.key(" ")  # from the verdict back to the title
    game.wait_screen(TITLE, 60)
    game.passes_go_on(5)
    named_title = game.frame()
    check(images.differences(first_title, named_title)[0] > 0, "the title does not show the new holder")
    game.page.reload()
    game.wait_ready()
    game.wait_screen(TITLE, 60)
    game.passes_go_on(5)
    count, first = images.differences(named_title, game.frame())
    check(count == 0, "after a reload the title differs in %d pixels (first %s)" % (count, first))
    no_page_errors(run)


def saved_game_fields(run, path):
    tool = run.args.saved_game_check
    check(tool, "--saved-game-check is needed")
    done = subprocess.run([tool, path], capture_output=True, text=True, timeout=30)
    check(done.returncode == 0, "the desktop's reader refused the download: %s" % done.stderr.strip())
    return json.loads(done.stdout)


def save_download(game):
    browser = game.page.browser
    mark = browser.event_mark()
    game.key("F5")
    # The page may ask for a file name first.
    deadline = time.monotonic() + 10 * SLOW
    while not browser.events("Browser.downloadWillBegin")[mark:] and time.monotonic() < deadline:
        if game.open_box() == "file":
            game.answer_box("file", "ok")
        time.sleep(0.1)
    return browser.wait_download(since=mark, timeout=30 * SLOW)


def upload(game, path):
    """Load Game (F7): the page's file box opens the browser's chooser at
    once, answered with `path`; where it could not, a click on the box's
    file field opens it. OK, if the box still waits for it."""
    browser = game.page.browser
    mark = browser.event_mark()
    game.key("F7")
    game.wait_box("file")
    try:
        game.page.answer_file_chooser(path, since=mark, timeout=3)
    except cdp.BrowserError:
        mark = browser.event_mark()
        game.page.click("dialog[data-box=file][open] input[type=file]")
        game.page.answer_file_chooser(path, since=mark, timeout=10 * SLOW)
    ok = "document.querySelector('dialog[data-box=file][open] [data-answer=ok]')"
    game.page.wait_for("!%s || !%s.disabled" % (ok, ok), 10 * SLOW, "the file taken")
    if game.page.evaluate("!!" + ok):
        game.answer_box("file", "ok")


@scenario
def saved_game(run):
    """Save during a jump gives a .spg download that the desktop's reader
    takes; Load of it in a fresh page resumes that level and score."""
    game = run.open_game()
    game.to_jump()
    game.wait_state("a score", lambda s: s["score"] > 0, 60)
    game.key("F3")
    game.wait_state("the pause", lambda s: s["paused"])
    state = game.state()
    name, path = save_download(game)
    check(name.endswith(".spg"), "the download is called %s" % name)
    fields = saved_game_fields(run, path)
    check(fields["Level"] == state["level"] and fields["Score"] == state["score"],
          "saved %s while the game was at %s" % (fields, state))
    check(fields["Sprite"] == "cor_fall", "saved sprite %s" % fields["Sprite"])
    kept = os.path.join(run.work, "kept.spg")
    shutil.copy(path, kept)

    game.page.reload()
    game.wait_ready()
    game.wait_screen(TITLE, 60)
    upload(game, kept)
    resumed = game.wait_screen(INTRO)
    check((resumed["level"], resumed["score"]) == (fields["Level"], fields["Score"]),
          "loaded %s, the game is at %s" % (fields, resumed))
    game.wait_screen(JUMP, 60)
    no_page_errors(run)


@scenario
def unusable_upload(run):
    """A file that is no saved game, or is far too big to be one, is refused
    with a message, and the game goes on where it was."""
    game = run.open_game()
    game.wait_screen(TITLE, 60)
    for label, data in (("not a saved game", b"\x01\x02junk"), ("too big", b"\0" * (2 << 20))):
        path = os.path.join(run.work, "upload.spg")
        with open(path, "wb") as f:
            f.write(data)
        upload(game, path)
        text = game.wait_box("message")
        log("%s: %r" % (label, text))
        game.answer_box("message", "ok")
        check(game.state()["gameState"] == TITLE, "%s: the game left the title" % label)
        game.passes_go_on(5)
    no_page_errors(run)


def recorded_joystick(text):
    """The joystick readings (x, y, buttons) of a session recording's passes."""
    return {tuple(int(v) for v in found.split(",")) for found in re.findall(r"\bjoy=([\d,]+)", text)}


@scenario
def gamepad(run):
    """With the pad enabled (F4), a stand-in pad moves the selection and
    starts the jump with a button; the session's recording shows the game
    read the stick's full deflections and the button with the desktop's
    mapping (0 and 65535 at the ends, 32767 at rest)."""
    game = run.open_game("?record", gamepad=True)
    game.wait_screen(TITLE, 60)
    # Plugged in first: F4 with nothing plugged in would say so in a box.
    game.page.evaluate("__skyPad.plug()")
    if not game.checked("Joystick"):
        game.key("F4")
    game.page.wait_for("document.querySelector('#menubar [data-item=Joystick]')"
                       ".getAttribute('aria-checked') === 'true'", 10, "the pad enabled")
    game.key("F2")
    game.wait_screen(SELECT)
    game.wait_cursor(0)
    game.page.evaluate("__skyPad.set([0, 1], [])")  # full deflection down
    deadline = time.monotonic() + 10 * SLOW
    while cursor_row(game.frame()) in (0, None):
        check(time.monotonic() < deadline, "the pad did not move the cursor")
        time.sleep(0.02)
    game.page.evaluate("__skyPad.set([0, 0], [])")
    game.passes_go_on(5)
    game.page.evaluate("__skyPad.set([0, 0], [0])")
    game.wait_screen(INTRO)
    game.page.evaluate("__skyPad.set([0, 0], [])")
    game.wait_screen(JUMP, 60)
    for axes in ([-1, 0], [1, 0], [0, -1], [0, 1]):
        game.page.evaluate("__skyPad.set(%s, [])" % json.dumps(axes))
        game.passes_go_on(10, 30)
    game.page.evaluate("__skyPad.set([0, 0], [])")
    mark = game.page.browser.event_mark()
    game.click_menu("SaveRecording")
    name, path = game.page.browser.wait_download(since=mark, timeout=30 * SLOW)
    with open(path, encoding="utf-8", errors="replace") as f:
        readings = recorded_joystick(f.read())
    for wanted in ((32767, 65535, 0), (32767, 32767, 1), (0, 32767, 0), (65535, 32767, 0), (32767, 0, 0)):
        check(wanted in readings, "%s holds no joy=%d,%d,%d; it holds %s" % ((name,) + wanted + (sorted(readings),)))
    no_page_errors(run)


PAD_A, PAD_B, PAD_BACK, PAD_START, PAD_UP, PAD_RIGHT, PAD_GUIDE = 0, 1, 8, 9, 12, 15, 16


def pad_press(game, buttons, held=0.25):
    """Buttons of the stand-in pad held for a while, then let go: the page
    reads the pad at the game's yields, about every 20 ms."""
    game.page.evaluate("__skyPad.set([0, 0], %s)" % json.dumps(buttons))
    time.sleep(held * SLOW)
    game.page.evaluate("__skyPad.set([0, 0], [])")
    time.sleep(0.15 * SLOW)


@scenario
def pad_only(run):
    """With no key event at all, a pad plays a session: its first press (Start
    on the title) turns it on and starts a game, Back pauses and resumes, the
    jump lands, the name box takes "ABC" from the letter picker, and the menu
    bar opened with the Guide button asks the Exit question, answered No."""
    game = run.open_game("", gamepad=True)
    game.wait_screen(TITLE, 60)
    game.page.evaluate("__skyPad.plug()")
    check(not game.checked("Joystick"), "the pad is on before any press")
    pad_press(game, [PAD_START])
    game.wait_screen(SELECT)
    check(game.checked("Joystick"), "the first press did not turn the pad on")
    check("Gamepad on" in game.page.evaluate("document.querySelector('#notice').textContent"),
          "the pad's turning on is not told")
    pad_press(game, [PAD_A])
    game.wait_screen(JUMP, 60)
    pad_press(game, [PAD_BACK])
    game.wait_state("the pause", lambda s: s["paused"])
    pad_press(game, [PAD_BACK])
    game.wait_state("the jump going on", lambda s: not s["paused"])
    check(game.wait_verdict() == "failed", "the landing without a parachute was not failed")
    game.wait_box("highscore", 60)
    # Up gives A at the first place; Right moves on, where Up twice gives B, and so on.
    for buttons in ([PAD_UP], [PAD_RIGHT], [PAD_UP], [PAD_UP], [PAD_RIGHT], [PAD_UP], [PAD_UP], [PAD_UP]):
        pad_press(game, buttons, held=0.1)
    name = game.page.evaluate("document.querySelector('#highscore input[name=name]').value")
    check(name == "ABC", "the letter picker gave %r" % name)
    pad_press(game, [PAD_A])
    game.page.wait_for("!document.querySelector('#highscore').open", 10 * SLOW, "the name box to close")
    game.wait_screen(TITLE, 30)

    pad_press(game, [PAD_GUIDE])
    game.page.wait_for("!!document.querySelector('#menubar .menu.open')", 10 * SLOW, "the menu bar opened")
    pad_press(game, [PAD_UP], held=0.1)  # from the first item round to the last: Exit Game
    focused = game.page.evaluate("document.activeElement.dataset.item || ''")
    check(focused == "Exit", "the d-pad reached %r, not Exit" % focused)
    pad_press(game, [PAD_A])
    check("exit" in game.wait_box("message").lower(), "A on Exit Game did not ask the Exit question")
    pad_press(game, [PAD_B])
    game.page.wait_for("!document.querySelector('dialog[data-box=message][open]')", 10 * SLOW, "No")
    game.passes_go_on(5)
    keys = game.page.evaluate(hooks.TAKE_KEYS)
    check(not keys, "key events happened: %s" % keys[:5])
    no_page_errors(run)


# The keys of the game whose browser default (reload, scroll, focus move,
# full screen, page find...) must never run.
GAME_KEYS = [("ArrowLeft", ()), ("ArrowUp", ()), ("ArrowRight", ()), ("ArrowDown", ()),
             (" ", ()), ("Tab", ()), ("F3", ()), ("F3", ()), ("F11", ()), ("F11", ()), ("F5", ())]


@scenario
def game_keys(run):
    """Every game key's keydown has its default prevented, and the page
    neither reloads nor scrolls."""
    game = run.open_game()
    game.to_jump()
    game.page.evaluate("window.__stayed = true; document.body.style.minHeight = '300vh'; 1")
    game.page.evaluate(hooks.TAKE_KEYS)
    for key, modifiers in GAME_KEYS:
        if key == "F5":
            save_download(game)
        else:
            game.key(key, modifiers)
        time.sleep(0.1)
    game.key("x", ("Control",))
    game.wait_box("message")
    game.answer_box("message", "no")
    seen = game.page.evaluate(hooks.TAKE_KEYS)
    downs = [(key, prevented) for kind, key, prevented in seen if kind == "keydown"]
    expected = [key for key, _ in GAME_KEYS] + ["x"]
    check([key for key, _ in downs] == expected, "keys the page saw: %s" % downs)
    not_prevented = [key for key, prevented in downs if not prevented]
    check(not not_prevented, "the browser's default ran for %s" % not_prevented)
    check(game.page.evaluate("window.__stayed === true && window.scrollY === 0 && window.scrollX === 0"),
          "the page reloaded or scrolled")
    no_page_errors(run)


@scenario
def full_screen(run):
    """F11 and Alt+Return each switch full screen on and off."""
    game = run.open_game()
    game.wait_screen(TITLE, 60)
    for key, modifiers in (("F11", ()), ("Enter", ("Alt",))):
        game.key(key, modifiers)
        game.page.wait_for("!!document.fullscreenElement", 10, "full screen after %s" % key)
        game.key(key, modifiers)
        game.page.wait_for("!document.fullscreenElement", 10, "full screen left after %s" % key)
    check(game.state()["gameState"] == TITLE, "a full-screen key changed the screen")
    no_page_errors(run)


@scenario
def hidden_tab(run):
    """A hidden tab or a lost focus pauses the jump as F3 does; only F3 resumes it."""
    game = run.open_game()
    game.to_jump()
    for leave, back in ((hooks.HIDE_TAB, hooks.SHOW_TAB), (hooks.BLUR_WINDOW, hooks.FOCUS_WINDOW)):
        game.passes_go_on(10)
        game.page.evaluate(leave)
        paused = game.wait_state("the pause", lambda s: s["paused"], 10)
        check(game.checked("Pause"), "Pause is not checked in the menu")
        game.page.evaluate(back)
        time.sleep(0.5)
        still = game.state()
        check(still["paused"] and still["score"] == paused["score"] and still["gameState"] == JUMP,
              "the jump went on by itself: %s then %s" % (paused, still))
        game.key("F3")
        game.wait_state("the jump resumed", lambda s: not s["paused"], 10)
    no_page_errors(run)


def still_frame(game, test, what, unlike=None, timeout=60):
    """A frame of a screen the state test picks that stays the same for a
    moment (and differs from `unlike`)."""
    deadline = time.monotonic() + timeout * SLOW
    while time.monotonic() < deadline:
        if test(game.state()):
            first = game.frame()
            time.sleep(0.3)
            if test(game.state()) and first == game.frame() and first != unlike:
                return first
        time.sleep(0.05)
    raise Failed("no still frame of %s within %gs (state %s)" % (what, timeout, game.state()))


@scenario
def desktop_frames(run):
    """One recording replayed in the page and by the desktop build: the frames
    of the title, the selection (two cursor rows) and a paused jump are the
    same pixels in both."""
    check(run.args.desktop, "--desktop is needed")
    recording = os.path.join(HERE, "recordings", "still_frames.rec")
    run.site().add_file("still_frames.rec", open(recording, "rb").read())
    game = run.open_game("?replay=still_frames.rec")
    wanted = [("title", still_frame(game, lambda s: s["gameState"] == TITLE, "the title"))]
    wanted.append(("selection", still_frame(game, lambda s: s["gameState"] == SELECT, "the selection")))
    wanted.append(("selection-row-2", still_frame(game, lambda s: s["gameState"] == SELECT,
                                                  "the selection's second row", unlike=wanted[-1][1])))
    wanted.append(("paused-jump", still_frame(game, lambda s: s["gameState"] == JUMP and s["paused"],
                                              "the paused jump")))
    for name, frame in wanted:
        check(images.distinct_colours(frame) > 20, "the page's %s frame is nearly plain" % name)
    log("the page's frames taken")
    with Desktop(run.work, run.args.desktop, ["--replay", recording]) as desktop:
        for name, frame in wanted:
            count, first, shot = wait_for_frame(desktop, frame, 90 * SLOW)
            if count:
                images.write_png(os.path.join(run.artefacts, "web-frames-%s-page.png" % name), frame)
                if shot:
                    images.write_png(os.path.join(run.artefacts, "web-frames-%s-desktop.png" % name), shot)
                log("desktop output: " + desktop.output())
                raise Failed("%s: the closest desktop frame differs in %d pixels (first: %s)"
                             % (name, count, first))
            log("%s: identical" % name)
    no_page_errors(run)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("name", choices=sorted(SCENARIOS))
    parser.add_argument("--web-build")
    parser.add_argument("--source", default=os.path.normpath(os.path.join(HERE, "..", "..", "..")))
    parser.add_argument("--artefacts", default=os.path.join(tempfile.gettempdir(), "sky-web-e2e-artefacts"))
    parser.add_argument("--desktop")
    parser.add_argument("--saved-game-check")
    args = parser.parse_args()
    run = Run(args, args.name)
    try:
        SCENARIOS[args.name](run)
        log("ok: %s" % args.name)
        return 0
    except Exception as problem:  # noqa: BLE001 (any failure keeps its evidence)
        log("FAIL: %s: %s: %s" % (args.name, type(problem).__name__, problem))
        run.keep_evidence()
        return 1
    finally:
        run.close()


if __name__ == "__main__":
    sys.exit(main())
