#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser version's end-to-end scenarios: the real page in a headless
Chromium or Firefox (driver.py), served from 127.0.0.1, driven by keys,
clicks, a stand-in gamepad, downloads and uploads, and checked through the
page's test hooks (window.skyTest), its dialogs and its frames.

Usage: scenarios.py NAME --web-build DIR --source DIR --artefacts DIR
                    [--browser chromium|firefox] [--desktop SKYPLUNGE] [--saved-game-check TOOL]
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
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import BROWSERS, BrowserError, open_browser  # noqa: E402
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

    def pick_menu(self, item):
        """Opens the item's menu with a click on its title and clicks the item, as a mouse would."""
        title = self.page.evaluate("document.querySelector('#menubar [data-item=%s]')"
                                   ".closest('.menu').querySelector('.menu-title').id" % item)
        self.page.click("#" + title)
        self.page.wait_for("document.querySelector('#menubar [data-item=%s]').offsetParent !== null" % item,
                           5 * SLOW, "the menu holding %s" % item)
        self.page.click("#menubar [data-item=%s]" % item)

    def wait_checked(self, item, on, timeout=10):
        self.page.wait_for("document.querySelector('#menubar [data-item=%s]').getAttribute('aria-checked') === '%s'"
                           % (item, "true" if on else "false"), timeout * SLOW,
                           "%s %s" % (item, "checked" if on else "unchecked"))

    def focused(self):
        """What holds the keyboard: a menu item's name, 'picture', 'box:KIND', or the element's tag."""
        return self.page.evaluate("""(() => {
          const e = document.activeElement;
          if (!e || e === document.body) return 'body';
          if (e.id === 'screen') return 'picture';
          if (e.dataset.item) return e.dataset.item;
          const box = e.closest('dialog[data-box]');
          return box ? 'box:' + box.dataset.box : e.tagName.toLowerCase() + (e.id ? '#' + e.id : '');
        })()""")

    def open_menu(self):
        """The caption of the open menu, or None."""
        return self.page.evaluate("(() => { const t = document.querySelector('#menubar .menu-title"
                                  "[aria-expanded=true]'); return t ? t.textContent : null; })()")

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
            self._browser = self.stack.enter_context(open_browser(self.args.browser, self.work))
        return self._browser

    def open_game(self, query="", gamepad=False, scripts=(), phone=None):
        """The game's page; `phone` = (width, height) opens it on a touch
        screen, where nothing the suite does counts as the player's gesture
        but the touches themselves."""
        scripts = [hooks.KEY_LOG] + ([hooks.GAMEPAD] if gamepad else []) + list(scripts)
        options = {"phone": phone} if phone else {}
        page = self.browser().open_page(self.site().url("index.html" + query), before_scripts=scripts, **options)
        page.gesture = not phone
        page.intercept_file_chooser()
        self.pages.append(page)
        game = Game(self, page)
        game.wait_ready()
        return game

    def page_errors(self):
        return self.browser().page_errors()

    def keep_evidence(self):
        for i, page in enumerate(self.pages):
            stem = os.path.join(self.artefacts, "web-%s-%s-%d" % (self.args.browser, self.name, i))
            with contextlib.suppress(Exception):
                page.screenshot(stem + "-page.png")
                log("page kept: %s-page.png" % stem)
            with contextlib.suppress(Exception):
                images.write_png(stem + "-frame.png", Game(self, page).frame())
        if self._browser:
            for line in self._browser.console_lines()[-30:]:
                log("console.%s" % line)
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
    # Before the download: Firefox's downloads panel takes the focus for real.
    blurs = page.evaluate("window.seen.blur")
    page.evaluate(hooks.BLUR_WINDOW)
    lost = page.evaluate("[window.seen.blur, document.hasFocus()]")
    check(lost == [blurs + 1, False], "the lost focus: %s" % lost)
    check(page.evaluate(hooks.FOCUS_WINDOW) is True, "the focus came back")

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
    no_page_errors(run)


# --- the game ----------------------------------------------------------------

def menu_item_names(source):
    """The names of the menu table's items (platform/menu_table.h), in menu order."""
    with open(os.path.join(source, "platform", "menu_table.h")) as f:
        text = f.read()
    table = re.search(r"kMenuTable\[\]\s*=\s*\{(.*?)\n\};", text, re.S).group(1)
    return re.findall(r"Menu(?:Command|Toggle)\(Menu::\w+,\s*MenuItem::\w+,\s*\"(\w+)\"", table)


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
    # Every item of the program's menu table, in its order.
    wanted = menu_item_names(run.args.source)
    check(len(wanted) > 10 and names == wanted, "menu items: %s, the table's: %s" % (names, wanted))
    marks = {name: checked for name, checked, _ in items}
    check(marks["Music"] == "true" and marks["Gradients"] == "true" and marks["Pause"] != "true",
          "first check marks: %s" % marks)
    # Of the large courses only a new game's first is fetched on the title,
    # after the logo has shown: the others wait for the jumps before theirs.
    courses = "performance.getEntriesByType('resource').filter(e => /course_[0-9]+[.]webp$/.test(e.name))"
    game.page.wait_for(courses + ".length", 30 * SLOW, "the first course's fetch")
    time.sleep(1)
    fetched = game.page.evaluate(courses + ".map(e => [e.name.replace(/.*[/]/, ''), e.startTime])")
    logo_at = game.page.evaluate("skyTest.readyAtMs")
    check([name for name, _ in fetched] == ["course_1.webp"] and fetched[0][1] >= logo_at,
          "courses fetched (name, ms): %s, the logo shown at %s ms" % (fetched, logo_at))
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


STORAGE_ASKS = "window.__skyStorageAsks"
HIGH_SCORE_FILE = "'/player/hiscore.dat'"


@scenario
def high_score(run):
    """A failed landing with a better score asks for a name, which is still
    there after a reload (stored before the game went on). The page asks the
    browser to keep its files once, after that first high score, and not
    again after a reload once the player has answered."""
    game = run.open_game(scripts=[hooks.STORAGE_ASKS])
    game.wait_screen(TITLE, 60)
    first_title = game.frame()
    check(game.page.evaluate(STORAGE_ASKS) == 0, "the page asked to keep its files at start-up")
    game.to_jump()
    check(game.wait_verdict() == "failed", "the landing without a parachute was not failed")
    game.wait_box("highscore", 60)
    game.key("Escape")  # keeps the name box
    game.passes_go_on(3)
    check(game.open_box() == "highscore", "Escape closed the name box")
    game.page.evaluate("document.querySelector('dialog[data-box=highscore][open] input[name=name]').focus()")
    game.page.evaluate("document.querySelector('dialog[data-box=highscore][open] input[name=name]').value = ''")
    game.page.type_text("Ada Lovely")
    game.answer_box("highscore", "ok")
    game.key(" ")  # from the verdict back to the title
    game.wait_screen(TITLE, 60)
    game.passes_go_on(5)
    named_title = game.frame()
    check(images.differences(first_title, named_title)[0] > 0, "the title does not show the new holder")
    check(game.page.evaluate(STORAGE_ASKS) == 1, "asked %s times to keep the files after the high score"
          % game.page.evaluate(STORAGE_ASKS))
    game.page.reload()
    game.wait_ready()
    game.wait_screen(TITLE, 60)
    game.passes_go_on(5)
    count, first = images.differences(named_title, game.frame())
    check(count == 0, "after a reload the title differs in %d pixels (first %s)" % (count, first))
    # A better score again, as the game would write it: the answer stands.
    game.page.evaluate("(() => { const kept = SkyPage.fileBytes(%s); const bytes = kept.slice(); bytes[0] += 1;"
                       " window.__written = SkyPage.fileWrite(%s, bytes, {bytes: kept}); })()"
                       % (HIGH_SCORE_FILE, HIGH_SCORE_FILE))
    game.page.wait_for("SkyPage.requestState(window.__written) === 1", 10 * SLOW, "the better score kept")
    time.sleep(0.5)
    check(game.page.evaluate(STORAGE_ASKS) == 0, "asked again to keep the files after a reload")
    no_page_errors(run)


@scenario
def menus(run):
    """Every item of the page's menu bar, clicked, reaches the game or the
    page and does what it says: a mark the program sets, a box that opens, a
    screen or a tune that changes, a new recording session."""
    game = run.open_game()
    game.wait_screen(TITLE, 60)
    visible = game.page.evaluate("Array.from(document.querySelectorAll('#menubar [data-item]'))"
                                 ".filter(b => !b.hidden).map(b => b.dataset.item)")
    done = []

    def pick(item):
        game.pick_menu(item)
        done.append(item)

    def box(item, kind, answer):
        pick(item)
        game.wait_box(kind)
        game.answer_box(kind, answer)

    tune = "skyTest.tune()"
    game.page.wait_for(tune + " !== null", 30 * SLOW, "the title tune")
    pick("Music")
    game.wait_checked("Music", False)
    game.page.wait_for(tune + " === null", 10 * SLOW, "the music stopped")
    pick("Music")
    game.wait_checked("Music", True)
    game.page.wait_for(tune + " !== null", 10 * SLOW, "the title tune again")

    for on in (False, True):
        pick("Gradients")
        game.wait_checked("Gradients", on)
        game.passes_go_on(3)
        check(is_blue(frame_point(game.frame(), 10, 60)) == on, "the title's gradient with Gradients %s" % on)

    pick("Joystick")  # nothing plugged in: said once
    game.wait_box("message")
    game.answer_box("message", "ok")
    game.wait_checked("Joystick", True)
    pick("Joystick")
    game.wait_checked("Joystick", False)

    pick("WholeMultiplesOnly")
    game.wait_checked("WholeMultiplesOnly", True)
    pick("WholeMultiplesOnly")
    game.wait_checked("WholeMultiplesOnly", False)

    for item, kind, answer in (("Difficulty", "difficulty", "cancel"), ("HowToPlay", "howto", "ok"),
                               ("Keys", "keys", "ok"), ("About", "about", "ok"), ("Save", "file", "cancel"),
                               ("Load", "file", "cancel"), ("ReplayRecording", "file", "cancel"),
                               ("Exit", "message", "no")):
        box(item, kind, answer)
    check(game.state()["gameState"] == TITLE, "a box left the title: %s" % game.state())
    check(game.page.evaluate("document.querySelector('[data-item=ShareSession]').disabled"),
          "Share This Session is offered before a jump")

    pick("NewGame")
    game.wait_screen(SELECT)
    game.key(" ")
    game.wait_screen(JUMP, 60)
    pick("Pause")
    game.wait_state("the pause", lambda s: s["paused"])
    game.wait_checked("Pause", True)
    pick("Pause")
    game.wait_state("the jump going on", lambda s: not s["paused"])
    box("ShareSession", "share", "ok")

    check(game.page.evaluate("document.querySelector('[data-item=SaveRecording]').disabled"),
          "Save Recording is offered without a recording")
    mark = game.page.browser.event_mark()
    pick("RecordSession")
    game.page.wait_event("Page.loadEventFired", timeout=60 * SLOW, since=mark)
    check(game.page.evaluate("location.search") == "?record", "not recording: " + game.page.evaluate("location.href"))
    game.wait_ready()
    game.wait_screen(TITLE, 60)
    check(game.page.evaluate("document.querySelector('[data-item=RecordSession]').disabled"),
          "Record a New Session is offered while recording")
    mark = game.page.browser.event_mark()
    pick("SaveRecording")
    name, _ = game.page.browser.wait_download(since=mark, timeout=30 * SLOW)
    check(name.endswith(".rec"), "Save Recording gave %s" % name)
    check(set(visible) <= set(done), "items not tried: %s" % sorted(set(visible) - set(done)))
    no_page_errors(run)


@scenario
def menu_keys(run):
    """The menu bar and the boxes from the keyboard alone: Alt and a menu's
    letter opens it with the focus on its first item, arrows move, letters
    and Enter choose, Escape closes; each box takes the focus, answers Enter
    and Escape, and gives the focus back to the picture."""
    game = run.open_game()
    game.wait_screen(TITLE, 60)
    roles = game.page.evaluate("""(() => {
      const bar = document.getElementById('menubar');
      const titles = Array.from(bar.children).map(m => m.querySelector('.menu-title'));
      return [bar.getAttribute('role'), Array.from(bar.children).map(m => m.getAttribute('role')),
              titles.map(t => [t.getAttribute('role'), t.getAttribute('aria-haspopup'), t.getAttribute('aria-expanded')]),
              Array.from(bar.querySelectorAll('.menu-items')).map(m => m.getAttribute('role')),
              Array.from(new Set(Array.from(bar.querySelectorAll('[data-item]')).map(b => b.getAttribute('role'))))];
    })()""")
    check(roles == ["menubar", ["none"] * 3, [["menuitem", "menu", "false"]] * 3, ["menu"] * 3,
                    ["menuitem", "menuitemcheckbox"]], "the menu bar's roles: %s" % roles)

    game.key("o", ("Alt",))
    check(game.open_menu() == "Options" and game.focused() == "Difficulty",
          "Alt+O: %s open, %s focused" % (game.open_menu(), game.focused()))
    game.key("ArrowDown")
    check(game.focused() == "Joystick", "ArrowDown went to %s" % game.focused())
    game.key("ArrowRight")
    check(game.open_menu() == "Help" and game.focused() == "HowToPlay", "ArrowRight: %s" % game.focused())
    game.key("ArrowRight")
    check(game.open_menu() == "Game" and game.focused() == "NewGame", "ArrowRight round: %s" % game.focused())
    game.key("ArrowUp")
    check(game.focused() == "Exit", "ArrowUp round the menu: %s" % game.focused())
    game.key("Escape")
    check(game.open_menu() is None and game.focused() == "picture", "Escape left %s" % game.focused())
    check(game.state()["gameState"] == TITLE, "the menu's keys reached the game")

    game.key("o", ("Alt",))
    game.key("m")  # &Music
    game.wait_checked("Music", False)
    check(game.open_menu() is None and game.focused() == "picture", "after M: %s" % game.focused())
    game.key("o", ("Alt",))
    game.key("m", ("Alt",))
    game.wait_checked("Music", True)

    # Each box: the focus goes in, Enter or Escape answers, the focus comes back.
    game.key("h", ("Alt",))
    game.key("k")
    game.wait_box("keys")
    check(game.focused() == "box:keys", "the Keys box has no focus: %s" % game.focused())
    game.key("Enter")
    game.page.wait_for("!document.querySelector('dialog[open]')", 10 * SLOW, "Enter to close the Keys box")
    check(game.focused() == "picture", "after the Keys box: %s" % game.focused())

    game.key("o", ("Alt",))
    game.key("Enter")  # Difficulty..., the first item
    game.wait_box("difficulty")
    value = game.page.evaluate("+document.querySelector('#difficulty input').value")
    check(game.focused() == "box:difficulty", "the difficulty box has no focus: %s" % game.focused())
    game.key("ArrowRight" if value < 5 else "ArrowLeft")
    game.key("Enter")
    game.page.wait_for("!document.querySelector('#difficulty').open", 10 * SLOW, "Enter to take the difficulty")
    check(game.focused() == "picture", "after the difficulty box: %s" % game.focused())
    game.key("o", ("Alt",))
    game.key("d")
    game.wait_box("difficulty")
    shown = game.page.evaluate("+document.querySelector('#difficulty input').value")
    check(shown == value + (1 if value < 5 else -1), "Enter kept difficulty %d, moved from %d" % (shown, value))
    game.key("Escape")
    game.page.wait_for("!document.querySelector('#difficulty').open", 10 * SLOW, "Escape to close the difficulty")
    check(game.focused() == "picture", "after Escape: %s" % game.focused())

    for key, modifiers, kind in (("x", ("Control",), "message"), ("F5", (), "file")):
        game.key(key, modifiers)
        game.wait_box(kind)
        check(game.focused() == "box:" + kind, "the %s box has no focus: %s" % (kind, game.focused()))
        game.key("Escape")
        game.page.wait_for("!document.querySelector('dialog[open]')", 10 * SLOW, "Escape to close the %s box" % kind)
        check(game.focused() == "picture", "after the %s box: %s" % (kind, game.focused()))
    check(game.state()["gameState"] == TITLE, "Escape did not answer No: %s" % game.state())

    # What a pad drives: the first menu, moves, a choice.
    game.page.evaluate("SkyMenuBar.openFirst()")
    check(game.open_menu() == "Game" and game.focused() == "NewGame", "openFirst: %s" % game.focused())
    game.page.evaluate("SkyMenuBar.move('right'); SkyMenuBar.move('left')")
    check(game.focused() == "NewGame", "move right and left: %s" % game.focused())
    game.page.evaluate("SkyMenuBar.choose()")
    game.wait_screen(SELECT)
    game.wait_cursor(0)
    game.key("ArrowDown")
    game.wait_cursor(1)
STORED_FILE = """new Promise((resolve, reject) => {
  const opening = indexedDB.open('skyplungers', 1);
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const reading = opening.result.transaction('files', 'readonly').objectStore('files').get(%s);
    reading.onerror = () => reject(reading.error);
    reading.onsuccess = () => {
      opening.result.close();
      resolve(reading.result ? Array.from(new Uint8Array(reading.result)) : null);
    };
  };
})"""

STORE_HIGH_SCORE = """new Promise((resolve, reject) => {
  const bytes = new Uint8Array(256);
  bytes[0] = %(score)d & 255;
  bytes[1] = %(score)d >> 8;
  const name = %(name)s;
  bytes[128] = name.length;
  for (let i = 0; i < name.length; i++) bytes[130 + i] = name.charCodeAt(i);
  const opening = indexedDB.open('skyplungers', 1);
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const writing = opening.result.transaction('files', 'readwrite');
    writing.objectStore('files').put(bytes.buffer, '/player/hiscore.dat');
    writing.oncomplete = () => { opening.result.close(); resolve(true); };
    writing.onabort = () => reject(writing.error);
  };
})"""


def stored_text(game, path):
    stored = game.page.evaluate(STORED_FILE % json.dumps(path), await_promise=True)
    return None if stored is None else bytes(stored).decode("latin-1")


@scenario
def two_tabs(run):
    """Two tabs change different options: the browser's store keeps both.
    A tab whose high score another tab beat meanwhile says so and shows the
    better one, as a desktop game does."""
    first = run.open_game()
    second = run.open_game()
    for game in (first, second):
        game.wait_screen(TITLE, 60)
    check(first.checked("Gradients") and not second.checked("WholeMultiplesOnly"), "unexpected first marks")
    first.click_menu("Gradients")
    second.click_menu("WholeMultiplesOnly")
    first.page.wait_for("document.querySelector('#menubar [data-item=Gradients]')"
                        ".getAttribute('aria-checked') === 'false'", 10 * SLOW, "the Gradients mark to go")
    second.page.wait_for("document.querySelector('#menubar [data-item=WholeMultiplesOnly]')"
                         ".getAttribute('aria-checked') === 'true'", 10 * SLOW, "the Whole Multiples mark")
    deadline = time.monotonic() + 10 * SLOW
    while True:
        ini = stored_text(first, "/player/skyplunge.ini") or ""
        if "Gradients=False" in ini and "WholeMultiplesOnly=True" in ini:
            break
        check(time.monotonic() < deadline, "the stored settings lost a tab's change: %r" % ini)
        time.sleep(0.1)

    # Another tab sets a better score while this one is in the air.
    second.to_jump()
    first.page.evaluate(STORE_HIGH_SCORE % {"score": 30000, "name": json.dumps("Other Tab")}, await_promise=True)
    check(second.wait_verdict() == "failed", "the landing without a parachute was not failed")
    second.wait_box("highscore", 60)
    second.page.evaluate("document.querySelector('dialog[data-box=highscore][open] input[name=name]').focus()")
    second.page.evaluate("document.querySelector('dialog[data-box=highscore][open] input[name=name]').value = ''")
    second.page.type_text("Lower")
    # The name box closes once the message that the score lost is answered.
    second.page.click("dialog[data-box=highscore][open] [data-answer=ok]")
    told = second.wait_box("message", 30)
    check("30000 by Other Tab" in told, "the tab that lost was not told of the better score: %r" % told)
    second.answer_box("message", "ok")
    stored = stored_text(first, "/player/hiscore.dat")
    check(stored is not None and stored[130:139] == "Other Tab", "the better score was written over")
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
    while not browser.download_started(mark) and time.monotonic() < deadline:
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
    except BrowserError:
        mark = browser.event_mark()
        game.page.click("dialog[data-box=file][open] input[type=file]")
        game.page.answer_file_chooser(path, since=mark, timeout=10 * SLOW)
    ok = "document.querySelector('dialog[data-box=file][open] [data-answer=ok]')"
    game.page.wait_for("!%s || !%s.disabled" % (ok, ok), 10 * SLOW, "the file taken")
    if game.page.evaluate("!!" + ok):
        game.answer_box("file", "ok")


def keys_back_after_download(game):
    """The keys reach the game after a download: the page keeps the focus,
    or, where the browser's list of downloads took it (Firefox's does, and
    no page may take it back), the page says how to get it back and drops
    the note when the focus returns."""
    note = "(document.getElementById('keys-elsewhere') || {hidden: true}).hidden === false"
    time.sleep(1)  # time for a list of downloads to open
    if game.page.evaluate("document.hasFocus()"):
        check(not game.page.evaluate(note), "a note about the keys, though the page has them")
        return
    log("the browser's downloads took the focus")
    game.page.wait_for(note, 5 * SLOW, "the note saying how to get the keys back")
    check(game.state()["paused"] or game.state()["gameState"] != JUMP, "the jump went on without the keys")
    game.page.evaluate(hooks.FOCUS_WINDOW)
    check(not game.page.evaluate(note), "the note stays once the page has the focus again")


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
    keys_back_after_download(game)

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


def prompt_row(image):
    """The title's prompt line, (130, 220) and 14 rows down, as the frame
    shows it: its pixels, and the right end of its white ones."""
    pixels = [frame_point(image, x, y) for y in range(220, 234) for x in range(ORIGIN[0], 380)]
    white = [i % (380 - ORIGIN[0]) + ORIGIN[0] for i, p in enumerate(pixels) if min(p[:3]) >= 240]
    return pixels, max(white, default=-1)


@scenario
def pad_prompts(run):
    """The title names the control of the device used last: after a press of
    the pad the prompt names Start (a longer line than the keyboard's), and
    after a key it is the keyboard's "Press F2 to play" again, pixel for pixel."""
    game = run.open_game("", gamepad=True)
    game.wait_screen(TITLE, 60)
    game.passes_go_on(3)
    keyboard, keyboard_end = prompt_row(game.frame())
    check(keyboard_end > 130, "no prompt on the title")
    game.page.evaluate("__skyPad.plug()")
    pad_press(game, [PAD_B])
    deadline = time.monotonic() + 10 * SLOW
    while True:
        pad, pad_end = prompt_row(game.frame())
        if pad != keyboard:
            break
        check(time.monotonic() < deadline, "the prompt did not change after a press of the pad")
        time.sleep(0.05)
    game.passes_go_on(3)
    pad, pad_end = prompt_row(game.frame())
    # "Press Start to play" runs about 15 pixels past "Press F2 to play".
    check(pad_end >= keyboard_end + 8, "the pad's prompt ends at x %d, the keyboard's at %d" % (pad_end, keyboard_end))
    game.key("ArrowLeft")
    game.passes_go_on(3)
    again, _ = prompt_row(game.frame())
    check(again == keyboard, "after a key the prompt is not the keyboard's again")
    check(game.state()["gameState"] == TITLE, "the pad's press or the key left the title")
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
    # A modifier's own keydown (Firefox sends one, as a keyboard does) is no game key.
    downs = [(key, prevented) for kind, key, prevented in seen
             if kind == "keydown" and key not in ("Alt", "Control", "Shift", "Meta")]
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


# Every record of the page's IndexedDB, its values written out byte for byte.
DUMP_STORE = """new Promise((resolve, reject) => {
  const opening = indexedDB.open('skyplungers');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const db = opening.result;
    const names = Array.from(db.objectStoreNames);
    const found = {};
    const written = (value) => {
      if (value instanceof ArrayBuffer) value = new Uint8Array(value);
      if (ArrayBuffer.isView(value)) return Array.from(new Uint8Array(value.buffer, value.byteOffset,
                                                                        value.byteLength)).join(',');
      if (value && typeof value === 'object') {
        const out = {};
        for (const key of Object.keys(value).sort()) out[key] = written(value[key]);
        return out;
      }
      return value;
    };
    if (!names.length) { db.close(); resolve('{}'); return; }
    const transaction = db.transaction(names, 'readonly');
    for (const name of names) {
      found[name] = [];
      const cursor = transaction.objectStore(name).openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) return;
        found[name].push([String(cursor.result.key), written(cursor.result.value)]);
        cursor.result.continue();
      };
    }
    transaction.oncomplete = () => { db.close(); resolve(JSON.stringify(found)); };
    transaction.onerror = () => reject(transaction.error);
  };
})"""


def stored(game):
    return json.loads(game.page.evaluate(DUMP_STORE, await_promise=True))


def wait_ended(game, timeout=120):
    game.page.wait_for("/has ended/.test(document.body.innerText)", timeout * SLOW, "the page's end")


@scenario
def replay_guest(run):
    """A replay that sets a record, saves games under hostile names and
    changes every option leaves the browser's store byte for byte as it was:
    it played against a copy."""
    recording = os.path.join(HERE, "recordings", "guest_session.rec")
    run.site().add_file("guest_session.rec", open(recording, "rb").read())
    game = run.open_game()
    game.wait_screen(TITLE, 60)
    game.click_menu("Gradients")  # the player's own settings, stored
    game.passes_go_on(10)
    before = stored(game)
    check(any(before.values()), "the player's store holds nothing to compare: %s" % before)
    record = game.state()["highScore"]
    log("the player's store: %s" % sorted(k for rows in before.values() for k, _ in rows))

    game.page.navigate(run.site().url("index.html?replay=guest_session.rec"))
    game.wait_ready()
    game.wait_state("the replay's record", lambda s: s["highScore"] > record, 120)
    game.wait_state("the replay's Difficulty 5", lambda s: s["difficulty"] == 5, 60)
    wait_ended(game)
    after = stored(game)
    check(after == before, "the replay changed the store:\nbefore %s\nafter  %s" % (before, after))
    log("the store is as it was after a replay that set a record of its own")
    no_page_errors(run)


def refused_at_start(run, game, query):
    """The page at `query`, whose program tells a refusal in a box before
    the game starts; the box's text, once OK has started the game."""
    if game is None:
        page = run.browser().open_page(run.site().url("index.html" + query), before_scripts=[hooks.KEY_LOG])
        run.pages.append(page)
        game = Game(run, page)
    else:
        game.page.navigate(run.site().url("index.html" + query))
    text = game.wait_box("message", 60)
    game.answer_box("message", "ok")
    game.wait_ready()
    game.wait_screen(TITLE, 60)
    return game, text


def server_asked(site, name):
    with open(os.path.join(os.path.dirname(site.root), "http.log"), "rb") as served:
        return name.encode() in served.read()


def store_is_empty(game):
    return not any(stored(game).values())


@scenario
def shared_link(run):
    """Game > Share This Session... after a jump shows the session's link
    (and copies it); the link opened in another browser, with a profile of
    its own, replays the session as a guest, fetching no recording and
    storing nothing; the same link cut short gets a box, then the title."""
    game = run.open_game()
    game.to_jump()
    game.passes_go_on(40)
    game.pick_menu("ShareSession")
    game.wait_box("share")
    game.page.wait_for("!!skyTest.sharedLink && document.querySelector('#share .status').textContent.length > 0",
                       30 * SLOW, "the link")
    link, shown, status = game.page.evaluate(
        "[skyTest.sharedLink, document.querySelector('#share textarea').value,"
        " document.querySelector('#share .status').textContent]")
    check(shown == link, "the box shows %r, not the link" % shown[:80])
    check(link.startswith(run.site().url("index.html") + "#session="), "the link: %s" % link[:120])
    check(re.fullmatch(r"[A-Za-z0-9_-]+", link.split("#session=", 1)[1]) is not None, "not URL-safe: %s" % link)
    check(status in ("The link is copied to the clipboard.", "Select the link and copy it."), "status %r" % status)
    game.answer_box("share", "ok")
    played = game.state()["pass"]
    log("the link of %d passes: %d bytes" % (played, len(link)))

    other = run.stack.enter_context(open_browser(run.args.browser, run.work))
    page = other.open_page(link, before_scripts=[hooks.KEY_LOG])
    run.pages.append(page)
    guest = Game(run, page)
    guest.wait_ready()
    guest.wait_screen(JUMP, 60)
    wait_ended(guest)
    check(guest.state()["pass"] >= played - 2, "the replay stopped at pass %d of %d" % (guest.state()["pass"], played))
    check(store_is_empty(guest), "the replay stored something: %s" % stored(guest))
    requested = page.evaluate("performance.getEntriesByType('resource').map(e => e.name)")
    check(not [url for url in requested if url.endswith(".rec")], "a recording was fetched: %s" % requested)

    # Pasted over the page's address, only the fragment changes: the game starts again for it.
    page.navigate(link[:-6])
    text = guest.wait_box("message", 60)
    # The desktop's words for the same link.
    check("cannot replay the shared link: its session is" in text and "starts without it" in text,
          "the mangled link's box says %r" % text)
    guest.answer_box("message", "ok")
    guest.wait_ready()
    guest.wait_screen(TITLE, 60)
    no_page_errors(run)


@scenario
def replay_refusals(run):
    """?replay= takes a file of the site alone: another address, a data or
    script URL, a folder above the site or a name with control characters is
    refused with a box naming it (escaped), nothing is fetched, and the game
    starts without it. An empty uploaded recording says so too."""
    elsewhere = run.stack.enter_context(Site(run.work + "/elsewhere"))
    elsewhere.add_file("evil.rec", b"version 1\npass menu=Music\n")
    run.site().add_file("x.rec", b"version 1\npass menu=Music\n")
    names = [elsewhere.url("evil.rec"), "//127.0.0.1:%d/evil.rec" % elsewhere.port,
             "data:text/plain,version%201%0Apass%20menu=Music%0A", "javascript:alert(1)", "../x.rec",
             "a/%2e%2e/x.rec", "\\\\x.rec", "\x1b]0;pwned\x07.rec"]
    game = None
    for name in names:
        game, text = refused_at_start(run, game, "?replay=" + urllib.parse.quote(name, safe=""))
        check("only a file of this site" in text and "starts without it" in text, "%r: the box says %r" % (name, text))
        check("\x1b" not in text and "\x07" not in text, "%r: the box shows raw control bytes" % name)
        log("%r refused: %r" % (name, text.splitlines()[0]))
    check(not server_asked(elsewhere, "GET /evil.rec"), "another address was fetched")
    check(not server_asked(run.site(), "GET /x.rec"), "a file above the site was fetched")
    requested = game.page.evaluate("performance.getEntriesByType('resource').map(e => e.name)")
    check(not [url for url in requested if "evil" in url or "x.rec" in url], "fetched: %s" % requested)

    game.page.evaluate("sessionStorage.setItem('skyplungers.replay', '')")
    game, text = refused_at_start(run, game, "?replay")
    check("uploaded recording" in text and "no pass of the game" in text, "the empty upload: %r" % text)
    no_page_errors(run)


@scenario
def replay_too_large(run):
    """A recording beside the page larger than the game reads is refused
    without more than the cap read, with a box, and the game starts."""
    cap = 8 * 1024 * 1024
    run.site().add_file("big.rec", b"version 1\n" + b"pass\n" * ((cap + (1 << 20)) // 5))
    game, text = refused_at_start(run, None, "?replay=big.rec")
    check("more than the 8 MiB the game reads" in text, "the box says %r" % text)
    read = game.page.evaluate("skyTest.replayBytesRead")
    check(read is not None and read <= cap, "%s bytes of the recording were read" % read)


# --- the site's pictures and its copy for play without the network ------------

def bitmap_rgb(path):
    """The RGB bytes of a 24-bit BMP, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset, width, height, bits = (int.from_bytes(data[10:14], "little"), int.from_bytes(data[18:22], "little"),
                                   int.from_bytes(data[22:26], "little", signed=True), data[28])
    check(data[:2] == b"BM" and bits == 24, "%s is no 24-bit bitmap" % path)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        row = data[offset + y * stride:offset + y * stride + width * 3]
        rgb = bytearray(len(row))
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(bytes(rgb))
    if height > 0:
        rows.reverse()
    return width, abs(height), b"".join(rows)


# The SHA-256 of a picture's RGB as the page's own code (Module.skyPixels)
# hands it to the game.
PAGE_PICTURE_DIGEST = """
(async (url) => {
  const pixels = Module.skyPixels;
  const id = pixels.start(url, false);
  const problem = await pixels.wait(id);
  if (problem) return 'problem ' + problem;
  const w = pixels.width(id), h = pixels.height(id);
  const out = Module._malloc(w * h * 4);
  try {
    const taken = await pixels.take(id, out, w, h);
    if (taken) return 'problem ' + taken;
    const rgba = (window.HEAPU8 || Module.HEAPU8).subarray(out, out + w * h * 4);
    const rgb = new Uint8Array(w * h * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) rgb.set(rgba.subarray(i, i + 3), j);
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', rgb));
    return w + 'x' + h + ' ' + Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  } finally {
    Module._free(out);
  }
})(%s)
"""


@scenario
def pictures(run):
    """Every picture of the site, decoded by the browser as the page does it,
    holds exactly the pixels of the desktop's bitmap."""
    import hashlib
    bitmaps = os.path.join(run.web_build(), "host-assets", "graphics")
    names = sorted(name for name in os.listdir(bitmaps) if name.endswith(".bmp"))
    check(len(names) >= 19, "the desktop's bitmaps are missing from %s" % bitmaps)
    game = run.open_game()
    for name in names:
        width, height, rgb = bitmap_rgb(os.path.join(bitmaps, name))
        wanted = "%dx%d %s" % (width, height, hashlib.sha256(rgb).hexdigest())
        url = "graphics/" + name[:-4] + ".webp"
        got = game.page.evaluate(PAGE_PICTURE_DIGEST % json.dumps(url), await_promise=True, timeout=60)
        check(got == wanted, "%s in the page: %s, the desktop's: %s" % (url, got, wanted))
    no_page_errors(run)


# The names of the site's files in each of the worker's copies.
COPIES = """
caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name)
  .then((copy) => copy.keys()).then((requests) => [name, requests.map((r) => new URL(r.url).pathname.slice(1))]))))
"""


def copies(page):
    return dict(page.evaluate(COPIES, await_promise=True))


def course_in_introduction(frame):
    """True when the introduction's small course (80 x 80 at 148, 95) shows
    picture pixels, not only the gradient or black."""
    busy = sum(not is_plain(frame_point(frame, x, y)) for y in range(95, 175, 2) for x in range(148, 228, 2))
    return busy >= 400


def close_page(run, page):
    run.browser().command("Target.closeTarget", {"targetId": page.target})
    run.pages.remove(page)


@scenario
def offline(run):
    """The first visit keeps a copy of the site; the next plays a jump with the
    server gone; a new build put up is fetched on the visit after it and
    played on the one after that, its old copy gone."""
    site = run.site()
    first = run.open_game()
    first.wait_screen(TITLE, 60)
    first.page.wait_for("navigator.serviceWorker.controller !== null", 60 * SLOW, "the worker to serve the page")
    deadline = time.monotonic() + 60 * SLOW
    while True:
        kept = copies(first.page)
        names = next(iter(kept.values()), [])
        if len(kept) == 1 and "graphics/course_1.webp" in names and "skyplunge.wasm" in names:
            break
        check(time.monotonic() < deadline, "the copy after the first visit: %s" % kept)
        time.sleep(0.2)
    old_copy = next(iter(kept))
    check(not any(name.startswith("graphics/course_") and name != "graphics/course_1.webp" for name in names),
          "courses kept before their jumps: %s" % names)
    close_page(run, first.page)

    site.stop()
    second = run.open_game()
    second.to_selection()
    second.key(" ")
    second.wait_screen(INTRO)
    deadline = time.monotonic() + 20 * SLOW
    while not course_in_introduction(second.frame()):
        check(time.monotonic() < deadline, "the introduction shows no course without the network")
        time.sleep(0.1)
    second.wait_screen(JUMP, 60)
    second.passes_go_on(20)
    close_page(run, second.page)

    # A new build: another worker (another copy's name) and another page.
    with open(os.path.join(run.web_build(), "sky_worker.js"), encoding="utf-8") as f:
        worker = f.read()
    old_build, new_build = old_copy[len("skyplungers-"):], "0123456789abcdef"
    check("'%s'" % old_build in worker and old_build != new_build, "the worker names no copy %s" % old_copy)
    new_copy = "skyplungers-" + new_build
    site.add_file("sky_worker.js", worker.replace("'%s'" % old_build, "'%s'" % new_build).encode())
    with open(os.path.join(run.web_build(), "index.html"), encoding="utf-8") as f:
        page = f.read()
    site.add_file("index.html", page.replace("<title>", '<meta name="sky-build" content="new">\n<title>', 1).encode())
    site.start_again()
    newer = "!!document.querySelector('meta[name=sky-build]')"
    third = run.open_game()
    check(not third.page.evaluate(newer), "the visit after the new build was put up plays it at once")
    deadline = time.monotonic() + 60 * SLOW
    while not third.page.evaluate("navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))",
                                  await_promise=True):
        check(time.monotonic() < deadline, "the new build's worker was not installed")
        time.sleep(0.2)
    close_page(run, third.page)
    # The new worker takes over once no page of the old build is open, a
    # moment after the last one closes.
    for attempt in range(10):
        time.sleep(1)
        fourth = run.open_game()
        if fourth.page.evaluate(newer):
            break
        check(attempt < 9, "the visits after that do not play the new build")
        close_page(run, fourth.page)
    fourth.wait_screen(TITLE, 60)
    kept = copies(fourth.page)
    check(list(kept) == [new_copy], "the copies after the new build: %s" % list(kept))
    no_page_errors(run)


# --- touch ---------------------------------------------------------------------

# What the page shows for touch: every control with the key it stands for.
TOUCH_BUTTONS = {"#touch-buttons .space": "Space", "#touch-buttons [data-command=NewGame]": "F2",
                 "#touch-buttons [data-command=Pause]": "F3", "#touch-buttons [data-key='9']": "Tab",
                 ".pad-ring": "\u2191\u2192\u2193\u2190"}

BOXES = """(() => {
  const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const found = {};
  for (const selector of %s) {
    const e = document.querySelector(selector);
    found[selector] = e && !e.closest('[hidden]') ? [box(e), e.textContent] : null;
  }
  found.stage = box(document.getElementById('stage'));
  found.pad = box(document.getElementById('touch-pad'));
  found.buttons = box(document.getElementById('touch-buttons'));
  found.view = [innerWidth, innerHeight];
  found.bar = document.getElementById('menubar').getBoundingClientRect().bottom;
  found.text = document.body.innerText;
  return found;
})()""" % json.dumps(list(TOUCH_BUTTONS))


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


def check_touch_layout(game, width, height):
    """The controls show with their keys, each at least 48 CSS pixels, beside
    or below the picture and never over it; the picture is as large as fits."""
    found = game.page.evaluate(BOXES)
    check("needs a keyboard" not in found["text"], "the page says it needs a keyboard")
    for selector, label in TOUCH_BUTTONS.items():
        check(found[selector], "%s is not shown" % selector)
        (left, top, right, bottom), text = found[selector]
        check(label in text, "%s shows %r, not %s" % (selector, text, label))
        check(right - left >= 48 and bottom - top >= 48, "%s is %gx%g" % (selector, right - left, bottom - top))
        check(not overlap(found[selector][0], found["stage"]), "%s lies over the picture" % selector)
    stage = found["stage"]
    if height > width:
        check(found["pad"][1] >= stage[3] - 0.5 and found["buttons"][1] >= stage[3] - 0.5, "controls not below")
        check(stage[2] - stage[0] >= width - 0.5, "the picture is %g wide" % (stage[2] - stage[0]))
    else:
        check(found["pad"][2] <= stage[0] + 0.5 and found["buttons"][0] >= stage[2] - 0.5, "controls not beside")
        check(stage[3] - stage[1] >= height - found["bar"] - 0.5, "the picture is %g high" % (stage[3] - stage[1]))
    ratio = (stage[2] - stage[0]) / (stage[3] - stage[1])
    check(abs(ratio - 377 / 337) < 0.01, "the picture's place is %gx%g" % (stage[2] - stage[0], stage[3] - stage[1]))


class Pad:
    """The touch pad's directions as points of the page."""

    def __init__(self, page):
        self.x, self.y = page.middle_of(".pad-ring")
        self.reach = page.evaluate("document.querySelector('.pad-ring').getBoundingClientRect().width") * 0.35

    def at(self, dx, dy):
        return self.x + dx * self.reach, self.y + dy * self.reach


def recorded_passes(text):
    """The keys down (held or tapped) at each pass of a session recording, from pass 1."""
    passes = []
    for line in text.splitlines():
        words = line.split("#")[0].split()
        if not words or words[0] != "pass":
            continue
        fields = dict(word.split("=", 1) for word in words[1:] if "=" in word)
        keys = set(fields.get("keys", "").split(",") + fields.get("taps", "").split(",")) - {""}
        passes += [keys] * int(fields.get("repeat", "1"))
    return passes


def keys_between(passes, first, last):
    """The keys held on every pass from `first` to `last`, and on any of them."""
    span = passes[first - 1:last]
    return set.intersection(*span) if span else set(), set.union(set(), *span)


def no_gesture_taken(game, what):
    view = game.page.evaluate("[visualViewport.scale, scrollX, scrollY, visualViewport.offsetLeft,"
                              " visualViewport.offsetTop, document.scrollingElement.scrollTop]")
    check(view == [1, 0, 0, 0, 0, 0], "%s: the page zoomed or scrolled: %s" % (what, view))


def touch_jump(game):
    """A jump played with fingers: marks of the passes where each step began."""
    page, marks = game.page, {}
    pad = Pad(page)
    space = page.middle_of("#touch-buttons .space")
    pass_now = lambda: game.state()["pass"]  # noqa: E731
    # Two thumbs hold Left; the first lifting does not let it go.
    marks["left"] = pass_now()
    page.finger_down(1, *pad.at(-1, 0))
    game.passes_go_on(12)
    page.finger_down(2, *pad.at(-1, 0.2))
    page.finger_up(1)
    marks["one thumb"] = pass_now()
    game.passes_go_on(12)
    marks["both up"] = pass_now()
    page.finger_up(2)
    # The system cancels a held Right.
    page.finger_down(3, *pad.at(1, 0))
    game.passes_go_on(8)
    page.fingers_cancelled()
    marks["cancelled"] = pass_now()
    game.passes_go_on(10)
    marks["after cancel"] = pass_now()
    # What would zoom or scroll a page: a pinch on the pad, a double tap and
    # a drag on the picture.
    page.finger_down(4, *pad.at(-0.3, -0.3))
    page.finger_down(5, *pad.at(0.3, 0.3))
    for step in range(1, 6):
        page.finger_move(4, *pad.at(-0.3 - step * 0.2, -0.3 - step * 0.2))
        page.finger_move(5, *pad.at(0.3 + step * 0.2, 0.3 + step * 0.2))
    page.finger_up(4)
    page.finger_up(5)
    picture = page.middle_of("#stage")
    page.tap_at(*picture)
    page.tap_at(*picture)
    page.finger_down(6, *picture)
    for step in range(1, 6):
        page.finger_move(6, picture[0], picture[1] - 30 * step)
    page.finger_up(6)
    no_gesture_taken(game, "touches in the jump")
    # Steering down-left while the other thumb opens the parachute.
    game.passes_go_on(100, 60)
    page.finger_down(1, *pad.at(-0.7, 0.7))
    game.passes_go_on(5)
    marks["parachute"] = pass_now()
    page.finger_down(2, *space)
    game.passes_go_on(3)
    page.finger_up(2)
    game.passes_go_on(8)
    page.finger_up(1)
    return marks


def check_touch_recording(run, passes, marks):
    """The recording holds the touches as the keys they stand for."""
    check(len(passes) >= marks["parachute"], "the recording has %d passes" % len(passes))
    always, _ = keys_between(passes, marks["one thumb"] + 2, marks["both up"] - 1)
    check("left" in always, "Left let go while a thumb still held it: %s" % passes[marks["one thumb"]:marks["both up"]])
    _, anything = keys_between(passes, marks["cancelled"] + 3, marks["after cancel"])
    check("right" not in anything, "Right still held after touchcancel")
    both = [keys for keys in passes[marks["parachute"] - 2:marks["parachute"] + 12] if {"left", "down", "space"} <= keys]
    check(both, "no pass held Space with Left and Down: %s" % passes[marks["parachute"] - 2:marks["parachute"] + 12])


def touch_name(game, name, height):
    """Types the name through the name box: a tap brings up the device's
    keyboard, which (as a phone's does) takes the bottom of the screen; the
    box stays in sight above it, and OK is a tap."""
    page = game.page
    game.wait_box("highscore", 60)
    field = "dialog[data-box=highscore][open] input[name=name]"
    page.tap(field)
    check(page.evaluate("document.activeElement === document.querySelector(%s)" % json.dumps(field)),
          "a tap on the name box did not focus its field")
    page.evaluate("document.querySelector(%s).select(); 1" % json.dumps(field))
    page.type_text(name)
    width = page.evaluate("innerWidth")
    page.emulate_phone(width, height // 2)
    try:
        page.wait_for("(() => { const r = document.querySelector('dialog[data-box=highscore][open]')"
                      ".getBoundingClientRect(); return r.top >= 0 && r.bottom <= visualViewport.height; })()",
                      5 * SLOW, "the name box in sight above the keyboard")
    finally:
        page.emulate_phone(width, height)
    # The box moves back once the page has laid itself out again.
    page.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))", await_promise=True)
    page.tap("dialog[data-box=highscore][open] [data-answer=ok]")
    page.wait_for("!document.querySelector('dialog[data-box=highscore][open]')", 10 * SLOW, "the name box closed")


def touch_save_recording(game):
    """Game -> Save Recording, by touch."""
    browser = game.page.browser
    mark = browser.event_mark()
    game.page.tap("#menubar .menu-title")
    game.page.wait_for("!!document.querySelector('#menubar [data-item=SaveRecording]').offsetParent", 5 * SLOW,
                       "the Game menu open")
    game.page.tap("#menubar [data-item=SaveRecording]")
    _, path = browser.wait_download(since=mark, timeout=30 * SLOW)
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def touch_play(run, width, height):
    """From the title, touches alone: New Game, the second skydiver, a jump
    steered with two thumbs while the parachute opens, the landing, a name
    through the name box; the name is on the title after a reload. The page
    neither scrolls nor zooms, a turn while it loads throws nothing, the sound
    starts with the first tap, and the session's recording holds the touches
    as keys."""
    game = run.open_game("?record", phone=(width, height), scripts=[hooks.TURNED_WHILE_LOADING])
    page = game.page
    game.wait_screen(TITLE, 60)
    game.passes_go_on(5)
    first_title = game.frame()
    check_touch_layout(game, width, height)
    page.tap("#touch-buttons [data-command=NewGame]")
    game.wait_screen(SELECT)
    check(page.evaluate("skyTest.soundState()") == "running",
          "the sound has not started with the first tap: %s" % page.evaluate("skyTest.soundState()"))
    game.wait_cursor(0)
    pad = Pad(page)
    page.tap_at(*pad.at(0, 1))
    game.wait_cursor(1)
    page.tap("#touch-buttons .space")
    game.wait_screen(INTRO)
    check(game.state()["cursor"] == 1, "the skydiver chosen is row %d" % (game.state()["cursor"] + 1))
    game.wait_screen(JUMP, 60)
    marks = touch_jump(game)
    log("verdict: %s" % game.wait_verdict())
    no_gesture_taken(game, "the jump")
    touch_name(game, "Thumbs", height)
    page.tap("#touch-buttons .space")
    game.wait_screen(TITLE, 60)
    game.passes_go_on(5)
    named_title = game.frame()
    check(images.differences(first_title, named_title)[0] > 0, "the title does not show the new holder")
    check_touch_recording(run, recorded_passes(touch_save_recording(game)), marks)
    page.reload()
    game.wait_ready()
    game.wait_screen(TITLE, 60)
    game.passes_go_on(5)
    count, first = images.differences(named_title, game.frame())
    check(count == 0, "after a reload the title differs in %d pixels (first %s)" % (count, first))
    no_page_errors(run)


@scenario
def touch_portrait(run):
    touch_play(run, 390, 844)


@scenario
def touch_landscape(run):
    touch_play(run, 844, 390)





def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("name", choices=sorted(SCENARIOS))
    parser.add_argument("--web-build")
    parser.add_argument("--browser", choices=BROWSERS, default="chromium")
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

