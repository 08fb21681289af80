# SPDX-License-Identifier: GPL-2.0-or-later
"""JavaScript the suite puts into the page: scripts that run before the
page's own (a log of key events, a stand-in gamepad) and expressions that
play the browser's part (a hidden tab, a lost focus)."""

# Every key event, kept whole: its defaultPrevented is read after the page's
# handlers ran, whichever of them came first.
KEY_LOG = """
window.__skyKeys = [];
for (const type of ['keydown', 'keyup'])
  window.addEventListener(type, e => window.__skyKeys.push(e), true);
"""

# A device turned while the page loads: resize events from the first script
# until the program has shown its first frame, as a phone's rotation sends them.
TURNED_WHILE_LOADING = """
(() => {
  const turn = () => {
    window.dispatchEvent(new Event('resize'));
    if (!(window.skyTest && window.skyTest.frames > 0)) setTimeout(turn, 5);
  };
  turn();
})();
"""

# The key events logged since the last call: [type, key, defaultPrevented].
TAKE_KEYS = """(() => {
  const seen = window.__skyKeys.map(e => [e.type, e.key, e.defaultPrevented]);
  window.__skyKeys = [];
  return seen;
})()"""

# One pad in the standard layout, unplugged until __skyPad.plug(). The page
# sees it only through navigator.getGamepads() and the connection events, as
# it would see a real one.
GAMEPAD = """
(() => {
  const pad = {
    id: 'Stand-in pad (STANDARD GAMEPAD)', index: 0, connected: false, mapping: 'standard',
    axes: [0, 0, 0, 0], timestamp: 0,
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  const announce = (type) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', {value: pad});
    window.dispatchEvent(event);
  };
  window.__skyPad = {
    plug() { pad.connected = true; pad.timestamp = performance.now(); announce('gamepadconnected'); },
    unplug() { pad.connected = false; announce('gamepaddisconnected'); },
    // axes: up to four values in -1..1; pressed: indexes of the buttons held.
    set(axes, pressed) {
      axes.forEach((v, i) => { pad.axes[i] = v; });
      pad.buttons.forEach((b, i) => { b.pressed = b.touched = pressed.includes(i); b.value = b.pressed ? 1 : 0; });
      pad.timestamp = performance.now();
    },
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true, value: () => [pad.connected ? pad : null, null, null, null],
  });
})();
"""

# The tab hidden or shown again, as a switch to another tab does it.
HIDE_TAB = """(() => {
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
  Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
  document.dispatchEvent(new Event('visibilitychange'));
  return document.hidden;
})()"""
SHOW_TAB = """(() => {
  delete document.visibilityState;
  delete document.hidden;
  document.dispatchEvent(new Event('visibilitychange'));
  return !document.hidden;
})()"""

# The window loses the focus (another window was clicked), or gets it back.
BLUR_WINDOW = """(() => {
  document.hasFocus = () => false;
  window.dispatchEvent(new Event('blur'));
  return true;
})()"""
FOCUS_WINDOW = """(() => {
  delete document.hasFocus;
  window.dispatchEvent(new Event('focus'));
  return document.hasFocus();
})()"""

# The player's answer when the page asks to keep its files for good: yes,
# each question counted. The browser's own question never shows.
STORAGE_ASKS = """
window.__skyStorageAsks = 0;
if (window.StorageManager) {
  StorageManager.prototype.persist = function () { window.__skyStorageAsks += 1; return Promise.resolve(true); };
  StorageManager.prototype.persisted = function () { return Promise.resolve(false); };
}
"""
