// SPDX-License-Identifier: GPL-2.0-or-later
// Touch controls for phones and tablets: a pad under the thumb that holds
// the arrow keys, a large Space button (the parachute, and "go on" between
// jumps), and buttons for New Game (F2), Pause (F3) and Tab. Each finger
// holds its keys through the page's key tracker (window.SkyInput, in
// sky_page.js), so the game gets the presses and releases a keyboard would
// send: a recording made by touch is an ordinary recording.
'use strict';

(function () {
  const input = window.SkyInput;
  const KEY = { Tab: 9, Space: 32, Left: 37, Up: 38, Right: 39, Down: 40 };
  // The pad's eight directions, clockwise from the right (y grows downwards).
  const DIRECTIONS = [[KEY.Right], [KEY.Right, KEY.Down], [KEY.Down], [KEY.Down, KEY.Left], [KEY.Left],
    [KEY.Left, KEY.Up], [KEY.Up], [KEY.Up, KEY.Right]];
  // A thumb resting on the pad's middle presses nothing.
  const DEAD_ZONE = 0.22;   // of the pad's radius

  // The keys a finger at (dx, dy) from the pad's middle holds.
  function padKeys(dx, dy, radius) {
    if (Math.hypot(dx, dy) < DEAD_ZONE * radius) return [];
    return DIRECTIONS[Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) & 7];
  }

  // ---- The controls ---------------------------------------------------------------
  function element(tag, attributes, children) {
    const made = document.createElement(tag);
    Object.keys(attributes || {}).forEach((name) => made.setAttribute(name, attributes[name]));
    (children || []).forEach((child) => made.append(child));
    return made;
  }
  function keyButton(label, what, attributes) {
    return element('button', Object.assign({ type: 'button', tabindex: '-1' }, attributes),
      [element('kbd', {}, [label]), element('small', {}, [what])]);
  }

  const arrows = [['up', '\u2191', KEY.Up], ['right', '\u2192', KEY.Right], ['down', '\u2193', KEY.Down],
    ['left', '\u2190', KEY.Left]].map((arrow) => element('kbd', { class: 'arrow ' + arrow[0], 'data-key': arrow[2] },
    [arrow[1]]));
  const ring = element('div', { class: 'pad-ring' }, arrows);
  const pad = element('div', { id: 'touch-pad', class: 'touch-controls', role: 'group', 'aria-label': 'Arrow keys',
    hidden: '' }, [ring]);
  const buttons = element('div', { id: 'touch-buttons', class: 'touch-controls', role: 'group', hidden: '' }, [
    keyButton('Space', 'parachute, go on', { class: 'space', 'data-key': KEY.Space }),
    element('div', { class: 'small-buttons' }, [
      keyButton('F2', 'New Game', { 'data-command': 'NewGame' }),
      keyButton('F3', 'Pause', { 'data-command': 'Pause', 'aria-pressed': 'false' }),
      keyButton('Tab', 'Bonus sites', { 'data-key': KEY.Tab }),
    ]),
  ]);
  const stage = document.getElementById('stage');
  stage.after(pad, buttons);

  let shown = false;   // whether the controls show

  // ---- Fingers ------------------------------------------------------------------------
  const fingers = new Map();   // touch identifier -> the keys it holds
  function holder(id) { return 'touch:' + id; }

  function fingerHolds(id, keys) {
    const before = fingers.get(id) || [];
    before.forEach((key) => { if (keys.indexOf(key) < 0) input.letGoKey(key, holder(id)); });
    keys.forEach((key) => { if (before.indexOf(key) < 0) input.holdKey(key, holder(id)); });
    if (keys.length) fingers.set(id, keys); else fingers.delete(id);
    showHeld();
  }
  function letGoEverything() {
    fingers.clear();
    input.letGoKeysOf((who) => who.indexOf('touch:') === 0);
    showHeld();
  }
  function showHeld() {
    const held = new Set();
    fingers.forEach((keys) => keys.forEach((key) => held.add(key)));
    document.querySelectorAll('.touch-controls [data-key]').forEach((control) => {
      control.classList.toggle('held', held.has(+control.dataset.key));
    });
  }

  function padTouch(touch) {
    const box = ring.getBoundingClientRect();
    const radius = Math.min(box.width, box.height) / 2;
    return padKeys(touch.clientX - (box.left + box.width / 2), touch.clientY - (box.top + box.height / 2), radius);
  }
  function buttonTouched(touch) {
    const button = touch.target.closest && touch.target.closest('#touch-buttons button');
    if (!button || button.disabled) return;
    if (button.dataset.command) {
      input.command(button.dataset.command);
    } else {
      fingerHolds(touch.identifier, [+button.dataset.key]);
    }
  }

  // Each area takes its own touches: no scrolling, zooming or menus of the
  // browser's, and no mouse events made up from them.
  function onTouches(area, onStart, onMove) {
    const handle = (each) => (event) => {
      event.preventDefault();
      Array.from(event.changedTouches).forEach(each);
    };
    area.addEventListener('touchstart', handle(onStart), { passive: false });
    area.addEventListener('touchmove', handle(onMove), { passive: false });
    area.addEventListener('touchend', handle((touch) => fingerHolds(touch.identifier, [])), { passive: false });
    // The system took the touches (a call, a gesture of its own): every key goes up.
    area.addEventListener('touchcancel', (event) => { event.preventDefault(); letGoEverything(); });
    area.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  onTouches(pad, (touch) => fingerHolds(touch.identifier, padTouch(touch)),
    (touch) => fingerHolds(touch.identifier, padTouch(touch)));
  onTouches(buttons, buttonTouched, () => {});
  stage.addEventListener('contextmenu', (event) => { if (shown) event.preventDefault(); });

  // New Game and Pause as their menu items are: greyed where the menu has
  // them greyed, Pause shown pressed while the game is paused.
  const menubar = document.getElementById('menubar');
  function followMenu() {
    buttons.querySelectorAll('[data-command]').forEach((button) => {
      const item = menubar.querySelector('[data-item="' + button.dataset.command + '"]');
      button.disabled = !!item && item.disabled;
      if (button.hasAttribute('aria-pressed')) {
        button.setAttribute('aria-pressed', item && item.getAttribute('aria-checked') === 'true' ? 'true' : 'false');
      }
    });
  }
  new MutationObserver(followMenu).observe(menubar, { subtree: true, childList: true, attributes: true,
    attributeFilter: ['disabled', 'aria-checked'] });
  followMenu();

  // ---- The name box above the device's keyboard ------------------------------------------
  // A phone's keyboard covers the bottom of the page and shrinks only the
  // visual viewport: the box is centred in what is left in sight.
  const nameBox = document.getElementById('highscore');
  function keepNameBoxInSight() {
    const view = window.visualViewport;
    if (!nameBox || !view) return;
    if (!shown || !nameBox.open) {
      nameBox.classList.remove('in-sight');
      return;
    }
    const top = view.offsetTop + Math.max(0, (view.height - nameBox.offsetHeight) / 2);
    nameBox.style.setProperty('--sight-top', Math.round(top) + 'px');
    nameBox.classList.add('in-sight');
  }
  if (nameBox) {
    new MutationObserver(keepNameBoxInSight).observe(nameBox, { attributes: true, attributeFilter: ['open'] });
    // A tap anywhere in the box brings up the keyboard for the name.
    nameBox.addEventListener('click', (event) => {
      const field = nameBox.querySelector('input[name=name]');
      if (shown && field && !event.target.closest('button')) field.focus();
    });
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', keepNameBoxInSight);
    window.visualViewport.addEventListener('scroll', keepNameBoxInSight);
  }

  // ---- Shown with touch, hidden with a key or a pad -------------------------------------
  function show(on) {
    if (on === shown) return;
    shown = on;
    pad.hidden = !on;
    buttons.hidden = !on;
    document.body.classList.toggle('touch', on);
    if (!on) letGoEverything();
    keepNameBoxInSight();
  }
  window.addEventListener('touchstart', () => {
    input.noteInputDevice('touch');
    show(true);
  }, { capture: true, passive: true });
  input.watchInputDevice((kind) => { if (kind !== 'touch') show(false); });
  window.addEventListener('gamepadconnected', () => show(false));
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches && !input.anyPad()) {
    input.noteInputDevice('touch');
    show(true);
  }
})();
