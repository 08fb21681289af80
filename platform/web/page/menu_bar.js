// SPDX-License-Identifier: GPL-2.0-or-later
// The page's menu bar, built from the program's menu table at start-up
// (window.SkyMenuBar.build): its captions and access letters, shortcuts,
// marks and enabled states all come from the program. Mouse, keyboard (Alt
// and a menu's letter, arrows, Enter, Escape, the items' letters) and a
// pad's calls (openFirst, move, choose, close) all work it the same way.
'use strict';

(function () {
  const bar = document.getElementById('menubar');
  const menus = [];        // {title, list, rows: [{number, button, row}]}
  const byNumber = new Map();
  const shortcuts = new Map();  // "F2", "Ctrl+X" -> item number
  const stateOf = new Map();    // item number -> {enabled} as the program last said
  let recording = false;
  let onChoose = function () {};
  let onClose = function () {};

  // "E&xit Game..." as text with its access letter underlined, and the letter.
  function captionInto(element, caption) {
    let letter = '';
    for (let i = 0; i < caption.length; ++i) {
      const c = caption[i];
      if (c === '&' && i + 1 < caption.length) {
        const next = caption[++i];
        if (next !== '&' && !letter) {
          letter = next.toUpperCase();
          const underline = document.createElement('u');
          underline.textContent = next;
          element.appendChild(underline);
          continue;
        }
        element.appendChild(document.createTextNode(next));
      } else {
        element.appendChild(document.createTextNode(c));
      }
    }
    return letter;
  }

  function makeItem(row, menuIndex) {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    button.setAttribute('role', row.kind === 'toggle' ? 'menuitemcheckbox' : 'menuitem');
    button.dataset.item = row.name;
    // In a span of its own: the button lays out its caption and its key side by side.
    const caption = document.createElement('span');
    button.dataset.letter = captionInto(caption, row.caption);
    button.appendChild(caption);
    if (row.kind === 'toggle') button.setAttribute('aria-checked', row.checked ? 'true' : 'false');
    if (row.shortcut) {
      button.setAttribute('aria-keyshortcuts', row.shortcut.replace('Ctrl', 'Control'));
      const key = document.createElement('kbd');
      key.setAttribute('aria-hidden', 'true');
      key.textContent = row.shortcut;
      button.appendChild(key);
      shortcuts.set(row.shortcut, row.number);
    }
    button.hidden = row.hidden;
    button.addEventListener('click', () => chooseButton(button));
    button.addEventListener('mouseenter', () => { if (!button.disabled) button.focus({ preventScroll: true }); });
    const entry = { number: row.number, button: button, row: row, menu: menuIndex };
    byNumber.set(row.number, entry);
    stateOf.set(row.number, { enabled: true });
    return entry;
  }

  function build(table, choose, closed) {
    onChoose = choose;
    onClose = closed;
    bar.textContent = '';
    bar.setAttribute('role', 'menubar');
    table.menus.forEach((menu, index) => {
      const wrapper = document.createElement('div');
      wrapper.className = 'menu';
      wrapper.setAttribute('role', 'none');
      const title = document.createElement('button');
      title.type = 'button';
      title.className = 'menu-title';
      title.id = 'menu-title-' + index;
      title.tabIndex = index === 0 ? 0 : -1;
      title.setAttribute('role', 'menuitem');
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      title.dataset.letter = captionInto(title, menu.caption);
      const list = document.createElement('div');
      list.className = 'menu-items';
      list.setAttribute('role', 'menu');
      list.setAttribute('aria-labelledby', title.id);
      const rows = [];
      menu.rows.forEach((row) => {
        if (row.kind === 'separator') {
          const line = document.createElement('hr');
          line.hidden = row.hidden;
          list.appendChild(line);
          return;
        }
        const entry = makeItem(row, index);
        rows.push(entry);
        list.appendChild(entry.button);
      });
      wrapper.appendChild(title);
      wrapper.appendChild(list);
      bar.appendChild(wrapper);
      menus.push({ wrapper: wrapper, title: title, list: list, rows: rows });
      title.addEventListener('click', () => { if (openIndex() === index) close(); else open(index, false); });
      title.addEventListener('mouseenter', () => { if (openIndex() >= 0 && openIndex() !== index) open(index, false); });
    });
    document.addEventListener('pointerdown', (event) => { if (!bar.contains(event.target)) close(); });
    applyNeeds();
  }

  // ---- Opening, moving, choosing ---------------------------------------------------
  function openIndex() { return menus.findIndex((menu) => menu.wrapper.classList.contains('open')); }
  function isOpen() { return openIndex() >= 0; }

  function usable(entry) { return !entry.button.hidden && !entry.button.disabled; }

  // Opens one menu; from the keyboard (or a pad) the focus goes to its first
  // item that can be chosen, or to its title when none can.
  function open(index, focusFirst) {
    menus.forEach((menu, i) => {
      const on = i === index;
      menu.wrapper.classList.toggle('open', on);
      menu.title.setAttribute('aria-expanded', on ? 'true' : 'false');
      menu.title.tabIndex = on ? 0 : -1;
    });
    if (!focusFirst) return;
    const first = menus[index].rows.find(usable);
    (first ? first.button : menus[index].title).focus({ preventScroll: true });
  }

  function close() {
    if (!isOpen()) return;
    menus.forEach((menu) => {
      menu.wrapper.classList.remove('open');
      menu.title.setAttribute('aria-expanded', 'false');
    });
    onClose();
  }

  function focusedEntry() {
    const index = openIndex();
    if (index < 0) return null;
    return menus[index].rows.find((entry) => entry.button === document.activeElement) || null;
  }

  // up/down: the next item that can be chosen, round the menu; left/right: the next menu.
  function move(direction) {
    const index = openIndex();
    if (index < 0) return;
    if (direction === 'left' || direction === 'right') {
      open((index + (direction === 'left' ? menus.length - 1 : 1)) % menus.length, true);
      return;
    }
    const choices = menus[index].rows.filter(usable);
    if (!choices.length) return;
    const at = choices.indexOf(focusedEntry());
    const step = direction === 'up' ? -1 : 1;
    const next = at < 0 ? (step > 0 ? 0 : choices.length - 1) : (at + step + choices.length) % choices.length;
    choices[next].button.focus({ preventScroll: true });
  }

  function chooseButton(button) {
    const entry = Array.from(byNumber.values()).find((candidate) => candidate.button === button);
    close();
    if (entry && usable(entry)) onChoose(entry.number);
  }

  function choose() {
    const entry = focusedEntry();
    if (entry) chooseButton(entry.button);
  }

  // ---- Keys ----------------------------------------------------------------------------
  function keyName(event) {
    const code = event.code;
    let name = /^Key([A-Z])$/.test(code) ? code.slice(3) : /^Digit[0-9]$/.test(code) ? code.slice(5) : code;
    if (event.altKey) name = 'Alt+' + name;
    if (event.ctrlKey) name = 'Ctrl+' + name;
    return name;
  }
  function letterOf(event) { return /^Key([A-Z])$/.test(event.code) ? event.code.slice(3) : ''; }

  // The item a shortcut key stands for, or undefined.
  function shortcut(event) {
    if (event.metaKey || event.shiftKey) return undefined;
    return shortcuts.get(keyName(event));
  }

  // The menu bar's keys: Alt and a menu's letter opens it; while a menu is
  // open, every key is the menu's. True when the key was the menu bar's.
  function handleKey(event) {
    const letter = letterOf(event);
    if (!isOpen()) {
      if (!event.altKey || event.ctrlKey || event.metaKey || !letter) return false;
      const index = menus.findIndex((menu) => menu.title.dataset.letter === letter);
      if (index < 0) return false;
      event.preventDefault();
      open(index, true);
      return true;
    }
    event.preventDefault();
    const arrows = { ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right' };
    if (arrows[event.code]) {
      move(arrows[event.code]);
    } else if (event.code === 'Enter' || event.code === 'NumpadEnter' || event.code === 'Space') {
      choose();
    } else if (event.code === 'Escape' || event.code === 'Tab') {
      close();
    } else if (letter && !event.ctrlKey && !event.metaKey) {
      chooseByLetter(letter, event.altKey);
    } else {
      return false;  // a shortcut, say: the page's handler takes it
    }
    return true;
  }

  // A letter chooses the open menu's item that has it; with Alt, another
  // menu's letter opens that menu instead.
  function chooseByLetter(letter, withAlt) {
    const index = openIndex();
    const item = menus[index].rows.find((entry) => !entry.button.hidden && entry.button.dataset.letter === letter);
    if (item) {
      if (usable(item)) chooseButton(item.button);
      return;
    }
    const other = withAlt ? menus.findIndex((menu) => menu.title.dataset.letter === letter) : -1;
    if (other >= 0) open(other, true);
  }

  // ---- Marks and enabled states -------------------------------------------------------
  function applyNeeds() {
    for (const entry of byNumber.values()) {
      const needs = entry.row.needs;
      const met = needs === 'recording' ? recording : needs === 'no-recording' ? !recording : true;
      entry.button.disabled = !stateOf.get(entry.number).enabled || !met;
    }
  }

  function setState(number, checked, enabled) {
    const entry = byNumber.get(number);
    if (!entry) return;
    stateOf.set(number, { enabled: enabled });
    if (entry.button.hasAttribute('aria-checked')) entry.button.setAttribute('aria-checked', checked ? 'true' : 'false');
    applyNeeds();
  }

  function setRecording(on) {
    recording = on;
    applyNeeds();
  }

  window.SkyMenuBar = {
    build: build,
    setState: setState,
    setRecording: setRecording,
    shortcut: shortcut,
    handleKey: handleKey,
    isOpen: isOpen,
    // For a pad: the first menu opened with its first item focused; moves
    // ('up', 'down', 'left', 'right'); the focused item chosen; all closed.
    openFirst: function () { if (menus.length) open(0, true); },
    move: move,
    choose: choose,
    close: close,
  };
})();
