// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game: menus, boxes, keys, gamepads, files, tunes.
// The program (skyplunge.js) asks for all of it through window.SkyPage; what
// the player does is queued here and taken by the program at its next yield,
// so the game only ever acts inside its own loop, as on the desktop.
'use strict';

(function () {
  const KEY_PRESS = 1, KEY_RELEASE = 2, KEYS_ALL_RELEASED = 3;
  const EVENT = { Menu: 1, FocusLost: 2, DifficultyOk: 3, DifficultyClosed: 4, HighScoreOk: 5,
    HighScoreClosed: 6, NamePick: 10 };
  const PAD_KEY = { Accept: 0, Cancel: 1, Up: 2, Down: 3, Left: 4, Right: 5 };
  const PAD_BOX = { None: 0, MenuBar: 1, Modal: 2, NameBox: 3, Difficulty: 4 };
  const ANSWER = { Open: 0, Ok: 1, Cancel: 2, Yes: 6, No: 7 };
  const REQUEST = { Pending: 0, Done: 1, Full: 2, Failed: 3, Changed: 4 };
  const STORAGE = { Opening: 0, Kept: 1, PageOnly: 2 };
  const DB_NAME = 'skyplungers';
  const DB_STORE = 'files';
  const UPLOADS = '/uploads/';
  const REPLAY_KEY = 'skyplungers.replay';
  const KEEP_ANSWER_KEY = 'skyplungers.keepFiles';

  const $ = (selector) => document.querySelector(selector);
  const params = new URLSearchParams(location.search);

  // ---- What the program takes from the page --------------------------------
  const keyQueue = [];
  const eventQueue = [];

  function queueEvent(kind, number, text) { eventQueue.push({ kind: kind, number: number || 0, text: text }); }

  // ---- Test hooks -----------------------------------------------------------
  // frame() and frames come with the program's screen code (js/pixels.js).
  const test = window.skyTest || {};
  test.downloads = [];
  test.pendingUpload = null;
  test.state = function () { return JSON.parse(UTF8ToString(Module._sky_test_state())); };
  test.uploadNext = function (name, base64) { test.pendingUpload = { name: name, bytes: fromBase64(base64) }; };
  // The tune the game has playing, or null.
  test.tune = function () { return audio.startedAt >= 0 ? audio.current : null; };
  test.soundState = function () { return audio.context ? audio.context.state : 'none'; };
  window.skyTest = test;
  window.skyReady = false;

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // ---- Menu bar ---------------------------------------------------------------
  // Built by menu_bar.js from the program's table; every item, the page's own
  // among them, goes to the program, which answers it at its next yield.
  const menuBar = window.SkyMenuBar;
  function menuCommand(number) { queueEvent(EVENT.Menu, number); }

  function restartWith(name, value) {
    const address = new URL(location.href);
    address.search = '';
    address.hash = '';
    address.searchParams.set(name, value);
    location.href = address.toString().replace(/=$/, '').replace(/=&/g, '&');
  }

  // ---- Keyboard ---------------------------------------------------------------
  // Keys whose browser default the game must never trigger (reload, scroll, focus moves).
  const GAME_KEYS = new Set(['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11',
    'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'Space', 'Tab', 'Backspace']);

  // Keys held, by whoever holds them: the keyboard, or a finger on the touch
  // controls. The game sees a key go down when its first holder takes it and
  // up when its last one lets go, so one finger lifting does not let go of a
  // key another finger still holds.
  const keyHolders = new Map();   // virtual key -> Set of holders
  function holdKey(code, holder) {
    if (!keyHolders.has(code)) keyHolders.set(code, new Set());
    const holders = keyHolders.get(code);
    if (holders.has(holder)) return;
    holders.add(holder);
    if (holders.size === 1) keyQueue.push({ kind: KEY_PRESS, code: code });
  }
  function letGoKey(code, holder) {
    const holders = keyHolders.get(code);
    if (!holders || !holders.delete(holder)) return;
    if (holders.size === 0) {
      keyHolders.delete(code);
      keyQueue.push({ kind: KEY_RELEASE, code: code });
    }
  }
  // Every key the holders `whose` picks lets go.
  function letGoKeysOf(whose) {
    for (const pair of Array.from(keyHolders)) {
      for (const holder of Array.from(pair[1])) if (whose(holder)) letGoKey(pair[0], holder);
    }
  }

  // The device the player used last: 'keyboard', 'pad' or 'touch'. The
  // program reads it for the texts that name a control; the touch controls
  // show or hide with it.
  let inputDevice = 'keyboard';
  const inputDeviceWatchers = [];
  function noteInputDevice(kind) {
    if (kind === inputDevice) return;
    inputDevice = kind;
    inputDeviceWatchers.forEach((watcher) => watcher(kind));
  }

  function virtualKey(event) {
    const code = event.code;
    const named = { Tab: 9, Enter: 13, NumpadEnter: 13, Escape: 27, Space: 32, ArrowLeft: 37, ArrowUp: 38,
      ArrowRight: 39, ArrowDown: 40 };
    if (named[code] !== undefined) return named[code];
    let match = /^Key([A-Z])$/.exec(code);
    if (match) return match[1].charCodeAt(0);
    match = /^Digit([0-9])$/.exec(code);
    if (match) return match[1].charCodeAt(0);
    match = /^F([0-9]+)$/.exec(code);
    if (match && +match[1] >= 1 && +match[1] <= 12) return 111 + +match[1];
    return 0;
  }

  function modalOpen() { return document.querySelector('dialog[open][data-modal]') !== null; }
  function inDialog(target) { return target && target.closest && target.closest('dialog') !== null; }
  function isTextField(target) { return !!target && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA'); }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  window.addEventListener('keydown', (event) => {
    // Letters typed into a box (a phone's own keyboard among them) are no
    // sign of a keyboard for the game.
    if (!isTextField(event.target)) noteInputDevice('keyboard');
    audio.unlock();
    const dialogHasKeys = modalOpen() || inDialog(event.target);
    if (/^F([1-9]|1[01])$/.test(event.code)) event.preventDefault();
    if (event.code === 'F11' || (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter'))) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (dialogHasKeys) return;
    if (GAME_KEYS.has(event.code)) event.preventDefault();
    // An open menu keeps every key from the game.
    const menuOpen = menuBar.isOpen();
    if (menuBar.handleKey(event) || event.repeat) return;
    const shortcut = menuBar.shortcut(event);
    if (shortcut !== undefined) {
      event.preventDefault();
      menuBar.close();
      menuCommand(shortcut);
    }
    if (menuOpen) return;
    const code = virtualKey(event);
    if (code && document.hasFocus()) holdKey(code, 'keyboard');
  });
  // A release counts wherever it goes, so that no key stays down for ever.
  window.addEventListener('keyup', (event) => {
    if (GAME_KEYS.has(event.code) && !inDialog(event.target)) event.preventDefault();
    const code = virtualKey(event);
    if (code) letGoKey(code, 'keyboard');
  });

  // A hidden tab's timers are throttled and would stall a jump mid-frame: the
  // jump pauses, as with F3, and the keys held are let go.
  function focusLost() {
    keyHolders.clear();
    keyQueue.push({ kind: KEYS_ALL_RELEASED, code: 0 });
    queueEvent(EVENT.FocusLost);
  }
  window.addEventListener('blur', focusLost);
  document.addEventListener('visibilitychange', () => { if (document.hidden) focusLost(); });
  // Sound may start at the events the browser counts as the player's own:
  // a mouse button going down, a finger or a pen lifting.
  window.addEventListener('pointerdown', (event) => { if (event.pointerType === 'mouse') audio.unlock(); });
  window.addEventListener('pointerup', (event) => { if (event.pointerType !== 'mouse') audio.unlock(); });

  // What the touch controls (touch_controls.js) press: keys through the same
  // queue as the keyboard's, New Game and Pause as the menu's commands.
  window.SkyInput = {
    holdKey: holdKey,
    letGoKey: letGoKey,
    letGoKeysOf: letGoKeysOf,
    // A menu command by its name, as a click on its item: only while the
    // program has it enabled.
    command: function (name) {
      const item = document.querySelector('#menubar [data-item="' + name + '"]');
      if (item && !item.disabled) item.click();
    },
    noteInputDevice: noteInputDevice,
    watchInputDevice: function (watcher) { inputDeviceWatchers.push(watcher); },
    anyPad: anyPad,
  };

  // ---- Boxes ------------------------------------------------------------------
  let modal = { state: ANSWER.Ok, text: '' };

  function answerModal(dialog, state, text) {
    if (dialog.open) dialog.close();
    modal = { state: state, text: text || '' };
    focusGame();
  }
  // The picture holds the focus whenever no box or menu does.
  function focusGame() {
    $('#screen').focus({ preventScroll: true });
  }

  const BOX_KINDS = [['How To Play', 'howto'], ['About', 'about'], ['Keys', 'keys']];
  function boxKind(title) {
    for (const pair of BOX_KINDS) if (title.indexOf(pair[0]) === 0) return pair[1];
    return 'message';
  }

  function modalMessage(text, yesNo, icon, title) {
    const dialog = $('#message');
    dialog.dataset.box = boxKind(title);
    dialog.querySelector('.caption').textContent = title || 'Skyplungers';
    dialog.querySelector('.text').textContent = text;
    const iconBox = dialog.querySelector('.icon');
    iconBox.className = 'icon' + (icon === 1 ? ' critical' : icon === 2 ? ' information' : '');
    iconBox.textContent = icon === 1 ? '\u00d7' : icon === 2 ? 'i' : '';
    dialog.querySelector('[data-answer=ok]').hidden = yesNo;
    dialog.querySelector('[data-answer=yes]').hidden = !yesNo;
    dialog.querySelector('[data-answer=no]').hidden = !yesNo;
    dialog.dataset.yesNo = yesNo ? '1' : '';
    openModal(dialog);
    dialog.querySelector(yesNo ? '[data-answer=yes]' : '[data-answer=ok]').focus();
  }
  // A box the game waits for; the page's own (the replay chooser) does not hold the game.
  function openModal(dialog, gameWaits) {
    menuBar.close();
    if (gameWaits !== false) modal = { state: ANSWER.Open, text: '' };
    dialog.dataset.modal = '1';
    dialog.showModal();
  }
  document.querySelectorAll('dialog').forEach((dialog) => {
    dialog.addEventListener('close', () => { delete dialog.dataset.modal; });
    dialog.addEventListener('keydown', (event) => pressAccessLetter(dialog, event));
  });
  // A box's underlined letters press their buttons: with Alt anywhere, and
  // alone where no text is typed.
  function pressAccessLetter(dialog, event) {
    if (event.ctrlKey || event.metaKey || !/^Key[A-Z]$/.test(event.code)) return;
    if (!event.altKey && event.target.matches('input:not([type=range]):not([type=file])')) return;
    const letter = event.code.slice(3);
    const button = Array.from(dialog.querySelectorAll('button')).find((candidate) => !candidate.hidden &&
      !candidate.disabled && candidate.querySelector('u') && candidate.querySelector('u').textContent.toUpperCase() === letter);
    if (!button) return;
    event.preventDefault();
    button.click();
  }
  $('#message').addEventListener('click', (event) => {
    const answer = event.target.closest('[data-answer]');
    if (!answer) return;
    const states = { ok: ANSWER.Ok, yes: ANSWER.Yes, no: ANSWER.No };
    answerModal($('#message'), states[answer.dataset.answer]);
  });
  // Escape answers No to a question and closes a note.
  $('#message').addEventListener('cancel', (event) => {
    event.preventDefault();
    answerModal($('#message'), $('#message').dataset.yesNo ? ANSWER.No : ANSWER.Ok);
  });

  // The box's rows, from the game's one table of controls.
  function fillKeysBox(groups) {
    const table = $('#keys table');
    table.replaceChildren();
    for (const group of groups) {
      const heading = document.createElement('th');
      heading.colSpan = 2;
      heading.textContent = group.heading;
      table.appendChild(document.createElement('tr')).appendChild(heading);
      for (const [keys, action] of group.lines) {
        const row = table.appendChild(document.createElement('tr'));
        row.appendChild(document.createElement('td')).textContent = keys;
        row.appendChild(document.createElement('td')).textContent = action;
      }
    }
  }

  function modalKeys() {
    const dialog = $('#keys');
    openModal(dialog);
    dialog.querySelector('[data-answer=ok]').focus();
  }
  $('#keys [data-answer=ok]').addEventListener('click', () => answerModal($('#keys'), ANSWER.Ok));
  $('#keys').addEventListener('cancel', (event) => { event.preventDefault(); answerModal($('#keys'), ANSWER.Ok); });

  function modalSave(suggested) {
    const dialog = $('#savefile');
    const field = dialog.querySelector('input[name=filename]');
    field.value = suggested;
    openModal(dialog);
    field.focus();
    field.setSelectionRange(0, Math.max(0, suggested.lastIndexOf('.')));
  }
  function saveAnswer(ok) {
    const name = $('#savefile input[name=filename]').value;
    answerModal($('#savefile'), ok && name.trim() ? ANSWER.Ok : ANSWER.Cancel, ok ? name : '');
  }
  $('#savefile [data-answer=ok]').addEventListener('click', () => saveAnswer(true));
  $('#savefile [data-answer=cancel]').addEventListener('click', () => saveAnswer(false));
  $('#savefile input').addEventListener('keydown', (event) => { if (event.key === 'Enter') saveAnswer(true); });
  $('#savefile').addEventListener('cancel', (event) => { event.preventDefault(); saveAnswer(false); });

  // Open: the browser's chooser, inside a box that can be cancelled. A file
  // larger than `maxBytes` is not read: the game refuses it by its size.
  function chooseFile(dialog, maxBytes, gameWaits, onChosen) {
    if (test.pendingUpload) {
      const upload = test.pendingUpload;
      test.pendingUpload = null;
      onChosen(upload.name, upload.bytes, upload.bytes.length);
      return;
    }
    const input = dialog.querySelector('input[type=file]');
    const ok = dialog.querySelector('[data-answer=ok]');
    input.value = '';
    ok.disabled = true;
    const take = () => {
      const file = input.files[0];
      if (!file) return;
      ok.disabled = true;
      if (file.size > maxBytes) { onChosen(file.name, null, file.size); return; }
      file.arrayBuffer().then((buffer) => onChosen(file.name, new Uint8Array(buffer), file.size),
        () => onChosen(file.name, null, -1));
    };
    // A file chosen is taken at once; the box stays for a chooser the
    // browser would not open by itself, or one closed without a choice.
    input.onchange = take;
    input.oncancel = () => { ok.disabled = input.files.length === 0; };
    ok.onclick = take;
    dialog.querySelector('[data-answer=cancel]').onclick = () => onChosen('', null, 0);
    // Escape on the box cancels it; the chooser's own cancel (which bubbles up
    // from the file field) only leaves the box waiting for a choice.
    dialog.oncancel = (event) => {
      if (event.target !== dialog) return;
      event.preventDefault();
      onChosen('', null, 0);
    };
    dialog.onkeydown = (event) => {
      if (event.key === 'Enter' && event.target === input && !ok.disabled) { event.preventDefault(); take(); }
    };
    openModal(dialog, gameWaits);
    input.focus();
    try { input.click(); } catch (error) { /* the box's own button remains */ }
  }
  function modalOpenFile(maxBytes) {
    const dialog = $('#openfile');
    modal = { state: ANSWER.Open, text: '' };
    chooseFile(dialog, maxBytes, true, (name, bytes, size) => {
      if (!name) { answerModal(dialog, ANSWER.Cancel); return; }
      // Kept for this page only: the game reads it next, with its own checks.
      files.set(UPLOADS + plainName(name), { bytes: bytes, size: size, memoryOnly: true });
      answerModal(dialog, ANSWER.Ok, name);
    });
  }
  function plainName(name) { return name.replace(/^.*[\\/]/, ''); }

  function chooseReplay() {
    const dialog = $('#replayfile');
    chooseFile(dialog, replayLimit, false, (name, bytes, size) => {
      if (dialog.open) dialog.close();
      if (!name) { focusGame(); return; }
      if (!bytes) {
        showNotice(size < 0 ? 'The recording ' + name + ' cannot be read.'
          : 'The recording ' + name + ' is ' + size + ' bytes long, more than the ' + replayLimit + ' the game reads.');
        focusGame();
        return;
      }
      try {
        sessionStorage.setItem(REPLAY_KEY, new TextDecoder().decode(bytes));
      } catch (error) {
        showNotice('The recording is too large to replay here.');
        return;
      }
      restartWith('replay', '');
    });
  }

  // ---- Sessions shared as links -------------------------------------------------
  // A link is the site's address and "#session=" then the recording,
  // deflated ('deflate-raw') and in URL-safe base64 without padding; the
  // desktop makes the same links (app/session_link.cpp).
  const SESSION_KEY = 'session=';
  function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  async function sessionLink(recording) {
    const deflated = new Response(new Blob([recording]).stream().pipeThrough(new CompressionStream('deflate-raw')));
    const bytes = new Uint8Array(await deflated.arrayBuffer());
    return location.origin + location.pathname + '#' + SESSION_KEY + toBase64Url(bytes);
  }
  // The clipboard, or the old way where the browser refuses it (no secure
  // context, no permission); false when neither copied.
  async function copyText(text, field) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (error) {
      field.focus();
      field.select();
      try { return document.execCommand('copy'); } catch (ignored) { return false; }
    }
  }
  const share = $('#share');
  const shareField = share.querySelector('textarea');
  const shareStatus = share.querySelector('.status');
  async function copyShared() {
    const copied = await copyText(shareField.value, shareField);
    shareStatus.textContent = copied ? 'The link is copied to the clipboard.' : 'Select the link and copy it.';
    shareField.focus();
    shareField.select();
  }
  function shareSession(recording) {
    shareField.value = '';
    shareStatus.textContent = 'Making the link...';
    openModal(share);
    share.querySelector('[data-answer=ok]').focus();
    sessionLink(recording).then((link) => {
      shareField.value = link;
      test.sharedLink = link;
      return copyShared();
    }, (error) => { shareStatus.textContent = 'The link cannot be made: ' + error.message; });
  }
  share.querySelector('[data-answer=copy]').addEventListener('click', copyShared);
  share.querySelector('[data-answer=ok]').addEventListener('click', () => answerModal(share, ANSWER.Ok));
  share.addEventListener('cancel', (event) => { event.preventDefault(); answerModal(share, ANSWER.Ok); });

  // The recording of a shared link in the address, inflated as it is read and
  // never past `maxBytes` (null then): a short link may inflate to far more.
  async function inflateLink(text, maxBytes) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
      throw new Error('its session is not written in URL-safe base64; the link may have been cut or changed');
    }
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    try {
      return await readCapped(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')), maxBytes);
    } catch (error) {
      throw new Error('its session is damaged; the link may have been cut or changed');
    }
  }
  // The address's "session=" part, without its name; undefined without one.
  function sessionPart() {
    const part = location.hash.replace(/^#/, '').split('&').find((piece) => piece.startsWith(SESSION_KEY));
    return part === undefined ? undefined : part.slice(SESSION_KEY.length);
  }
  // A link pasted over this page's own address changes only the fragment,
  // which loads nothing: the game starts again to replay it.
  window.addEventListener('hashchange', () => {
    if (sessionPart() !== undefined) location.reload();
  });
  function readLink(maxBytes) {
    const text = sessionPart();
    if (text === undefined) return false;
    replay = { state: 0, text: '' };
    if (text === '') {
      replay = { state: 2, text: 'its session is empty' };
      return true;
    }
    inflateLink(text, maxBytes).then((recording) => {
      replay = recording === null ? { state: 3, text: '' } : { state: 1, text: recording };
    }, (error) => { replay = { state: 2, text: error.message }; });
    return true;
  }

  // ---- Modeless dialogs ---------------------------------------------------------
  const difficulty = $('#difficulty');
  function difficultyOk() { queueEvent(EVENT.DifficultyOk, +difficulty.querySelector('input[name=difficulty]').value); }
  difficulty.querySelector('[data-answer=ok]').addEventListener('click', difficultyOk);
  difficulty.querySelector('[data-answer=cancel]').addEventListener('click', () => closeModeless(difficulty));
  difficulty.addEventListener('cancel', (event) => { event.preventDefault(); closeModeless(difficulty); });
  difficulty.addEventListener('keydown', (event) => {
    if (event.code === 'Escape') { event.preventDefault(); closeModeless(difficulty); }
    if (event.key === 'Enter' && !event.target.closest('button')) { event.preventDefault(); difficultyOk(); }
  });
  function closeModeless(dialog) {
    if (!dialog.open) return;
    dialog.close();
    focusGame();
    queueEvent(dialog === difficulty ? EVENT.DifficultyClosed : EVENT.HighScoreClosed);
  }

  const highScore = $('#highscore');
  const nameField = highScore.querySelector('input[name=name]');
  // The high score file holds Latin-1: characters beyond it cannot be typed.
  nameField.addEventListener('input', () => {
    const kept = Array.from(nameField.value).filter((c) => c.codePointAt(0) >= 32 && c.codePointAt(0) <= 255 &&
      !(c.codePointAt(0) >= 127 && c.codePointAt(0) < 160)).join('').slice(0, 10);
    if (kept !== nameField.value) nameField.value = kept;
  });
  function highScoreOk() { queueEvent(EVENT.HighScoreOk, 0, nameField.value); }
  // Up and Down turn the character at the cursor (the letter picker, as the pad's d-pad does).
  nameField.addEventListener('keydown', (event) => {
    if (event.code !== 'ArrowUp' && event.code !== 'ArrowDown') return;
    event.preventDefault();
    queueEvent(EVENT.NamePick, event.code === 'ArrowUp' ? PAD_KEY.Up : PAD_KEY.Down);
  });
  highScore.querySelector('[data-answer=ok]').addEventListener('click', highScoreOk);
  highScore.querySelector('[data-answer=close]').addEventListener('click', () => closeModeless(highScore));
  nameField.addEventListener('keydown', (event) => { if (event.key === 'Enter') { event.preventDefault(); highScoreOk(); } });
  // Escape does not close the name box: a name is not thrown away by a key.
  highScore.addEventListener('keydown', (event) => { if (event.code === 'Escape') event.preventDefault(); });
  highScore.addEventListener('cancel', (event) => { event.preventDefault(); });

  // A box the game runs behind opens over the middle of the game's picture.
  function showModeless(dialog, focus) {
    if (!dialog.open) {
      dialog.show();
      const stage = $('#stage').getBoundingClientRect();
      dialog.style.left = Math.max(0, stage.left + (stage.width - dialog.offsetWidth) / 2) + 'px';
      dialog.style.top = Math.max(0, stage.top + (stage.height - dialog.offsetHeight) / 2) + 'px';
    }
    focus.focus();
  }

  // ---- Files --------------------------------------------------------------------
  // Every kept file in memory, written through to IndexedDB; uploads stay in memory.
  const files = new Map();   // path -> {bytes, size, memoryOnly}
  let database = null;
  let storageState = STORAGE.Opening;
  const requests = new Map();
  let nextRequest = 1;

  // Opened once, as the page loads: the player's files are the first thing
  // the program asks for, and the database takes a while to open.
  let storageAsked = false;
  function storageOpen() {
    if (storageAsked) return;
    storageAsked = true;
    let opening;
    try {
      opening = indexedDB.open(DB_NAME, 1);
    } catch (error) {
      storageUnavailable();
      return;
    }
    opening.onupgradeneeded = () => { opening.result.createObjectStore(DB_STORE); };
    opening.onblocked = storageUnavailable;
    opening.onerror = storageUnavailable;
    opening.onsuccess = () => {
      database = opening.result;
      const store = database.transaction(DB_STORE, 'readonly').objectStore(DB_STORE);
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) { storageState = STORAGE.Kept; return; }
        const bytes = new Uint8Array(at.value);
        files.set(String(at.key), { bytes: bytes, size: bytes.length });
        at.continue();
      };
      cursor.onerror = storageUnavailable;
    };
  }
  function storageUnavailable() {
    if (storageState !== STORAGE.Opening) return;
    database = null;
    storageState = STORAGE.PageOnly;
    showNotice('This browser does not let the page keep files: the high score, the options and ' +
      'the unlocked fallers are lost when the page closes.');
  }

  storageOpen();

  function fileSize(path) {
    const file = files.get(path);
    return file ? file.size : -1;
  }
  function fileBytes(path) {
    const file = files.get(path);
    return file ? file.bytes : null;
  }

  function newRequest() {
    const id = nextRequest++;
    requests.set(id, REQUEST.Pending);
    return id;
  }
  function requestState(id) {
    const state = requests.has(id) ? requests.get(id) : REQUEST.Failed;
    if (state !== REQUEST.Pending) requests.delete(id);
    return state;
  }
  function failedState(error) {
    return error && error.name === 'QuotaExceededError' ? REQUEST.Full : REQUEST.Failed;
  }

  function sameBytes(stored, expected) {
    if (!stored || !expected) return !stored && !expected;
    if (stored.length !== expected.length) return false;
    for (let i = 0; i < stored.length; i++) if (stored[i] !== expected[i]) return false;
    return true;
  }
  function keepInMemory(path, bytes) {
    if (bytes) files.set(path, { bytes: bytes, size: bytes.length });
    else files.delete(path);
  }
  function tellIfFull(error) {
    if (failedState(error) !== REQUEST.Full) return;
    showNotice("The browser's storage for this page is full: free some space (or allow this site more) " +
      'to keep the high score and the options.');
  }

  // The file as the browser's store holds it now, which another tab may have
  // changed since this one last read it.
  function fileRefresh(path) {
    const id = newRequest();
    if (!database || path.indexOf(UPLOADS) === 0) {
      requests.set(id, REQUEST.Done);
      return id;
    }
    let transaction;
    try {
      transaction = database.transaction(DB_STORE, 'readonly');
    } catch (error) {
      requests.set(id, REQUEST.Failed);
      return id;
    }
    const reading = transaction.objectStore(DB_STORE).get(path);
    transaction.oncomplete = () => {
      keepInMemory(path, reading.result ? new Uint8Array(reading.result) : null);
      requests.set(id, REQUEST.Done);
    };
    transaction.onabort = () => { requests.set(id, failedState(transaction.error)); };
    return id;
  }

  const HIGH_SCORE_FILE = '/player/hiscore.dat';
  // A high score file's score: its first record's integer.
  function storedScore(bytes) {
    if (!bytes || bytes.length < 2) return -32769;
    const value = bytes[0] | (bytes[1] << 8);
    return value >= 0x8000 ? value - 0x10000 : value;
  }

  // The change is in memory once the browser has it on disk. With `expected`
  // ({bytes} or {bytes: null} for no file) the write is a compare-and-swap:
  // one transaction reads the stored file and writes only when it is still
  // what the program read; otherwise nothing is written, the request says
  // Changed and the memory holds the stored file, for the program to read,
  // merge or compare again. So two tabs never write over each other's change.
  function fileWrite(path, bytes, expected) {
    const id = newRequest();
    if (!database || path.indexOf(UPLOADS) === 0) {
      files.set(path, { bytes: bytes, size: bytes.length, memoryOnly: path.indexOf(UPLOADS) === 0 });
      requests.set(id, REQUEST.Done);
      return id;
    }
    let beaten = false;   // a score the player made, better than the one stored
    let transaction;
    try {
      transaction = database.transaction(DB_STORE, 'readwrite');
    } catch (error) {
      requests.set(id, REQUEST.Failed);
      return id;
    }
    const store = transaction.objectStore(DB_STORE);
    let stored;
    let written = true;
    if (expected) {
      const reading = store.get(path);
      reading.onsuccess = () => {
        stored = reading.result ? new Uint8Array(reading.result) : null;
        written = sameBytes(stored, expected.bytes);
        if (!written) return;
        store.put(bytes.buffer, path);
        beaten = path === HIGH_SCORE_FILE && stored !== null && storedScore(bytes) > storedScore(stored);
      };
    } else {
      store.put(bytes.buffer, path);
    }
    transaction.oncomplete = () => {
      keepInMemory(path, written ? bytes : stored);
      requests.set(id, written ? REQUEST.Done : REQUEST.Changed);
      if (beaten) askToKeepFiles();
    };
    transaction.onabort = () => {
      requests.set(id, failedState(transaction.error));
      tellIfFull(transaction.error);
    };
    return id;
  }

  // The browser may clear a page's files when its disk runs short, unless the
  // player lets the page keep them. Asked once there is something worth
  // keeping (the first high score the player makes, not the first copy of
  // the game's own), and never again once the player has answered: a
  // browser that asks in a bar of its own would otherwise ask at every load.
  // The answer is kept beside the files.
  let keepAsked = false;
  function askToKeepFiles() {
    if (keepAsked || !navigator.storage || !navigator.storage.persist) return;
    keepAsked = true;
    if (keptAnswer() !== null) return;
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist())
      .then((kept) => rememberKeepAnswer(kept), () => {});
  }
  function keptAnswer() {
    try { return localStorage.getItem(KEEP_ANSWER_KEY); } catch (error) { return null; }
  }
  function rememberKeepAnswer(kept) {
    try { localStorage.setItem(KEEP_ANSWER_KEY, kept ? 'kept' : 'refused'); } catch (error) { /* asked again next time */ }
  }

  function fileRemove(path) {
    const id = newRequest();
    if (!database || path.indexOf(UPLOADS) === 0) {
      files.delete(path);
      requests.set(id, REQUEST.Done);
      return id;
    }
    const transaction = database.transaction(DB_STORE, 'readwrite');
    transaction.objectStore(DB_STORE).delete(path);
    transaction.oncomplete = () => { files.delete(path); requests.set(id, REQUEST.Done); };
    transaction.onabort = () => { requests.set(id, failedState(transaction.error)); };
    return id;
  }

  // Some browsers open a list of downloads that takes the keys from the page,
  // and no page may take them back from the browser's own window (focusing
  // the window or the picture is refused). A focus lost just after a
  // download is handed over is that list: the page says how to get the keys
  // back, until it has them again.
  const DOWNLOAD_TAKES_KEYS_MS = 3000;
  let downloadHandedAt = -Infinity;
  const keysElsewhere = document.createElement('p');
  keysElsewhere.id = 'keys-elsewhere';
  keysElsewhere.className = 'notice';
  keysElsewhere.hidden = true;
  keysElsewhere.textContent = "The file is in the browser's downloads, which took the keys: " +
    'press Escape or click the game to play on.';
  $('#stage').appendChild(keysElsewhere);
  window.addEventListener('blur', () => {
    if (!document.hidden && performance.now() - downloadHandedAt < DOWNLOAD_TAKES_KEYS_MS) keysElsewhere.hidden = false;
  });
  window.addEventListener('focus', () => { keysElsewhere.hidden = true; });

  function download(name, bytes) {
    test.downloads.push({ name: name, bytes: toBase64(bytes) });
    const address = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = address;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    downloadHandedAt = performance.now();
    setTimeout(() => URL.revokeObjectURL(address), 60000);
  }

  // ---- Tunes --------------------------------------------------------------------
  // A tune plays from play() until its last note (endSeconds), by the page's
  // clock; the browser may not let it sound before the player's first key or
  // click, and then it joins in where it has got to.
  const audio = {
    Context: window.AudioContext || window.webkitAudioContext,
    context: null,         // made at the player's first key or click, when the browser lets it sound
    info: null,            // tunes.json, once here
    files: new Map(),      // name -> Promise of the file's bytes
    decoded: new Map(),    // name -> Promise of its AudioBuffer
    current: null,         // name of the loaded tune
    startedAt: -1,         // performance.now() of play(), -1 when stopped
    source: null,
    closed: false,
    unlock: function () {
      if (!audio.Context || audio.closed) return;
      if (!audio.context) {
        try { audio.context = new audio.Context(); } catch (error) { audio.closed = true; return; }
      }
      if (audio.context.state === 'suspended') {
        audio.context.resume().then(audio.sound, () => {});
      } else {
        audio.sound();
      }
    },
    endSeconds: function (name) {
      const entry = audio.info && audio.info[name];
      return entry ? entry.endSeconds : Infinity;
    },
    fetchFile: function (name) {
      if (!audio.files.has(name)) {
        const file = audio.info && audio.info[name] ? audio.info[name].file : name + '.opus';
        audio.files.set(name, fetch('sound/' + file).then((response) => {
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        }));
      }
      return audio.files.get(name);
    },
    buffer: function (name) {
      if (!audio.decoded.has(name)) {
        audio.decoded.set(name, audio.fetchFile(name).then((bytes) => audio.context.decodeAudioData(bytes.slice(0))));
      }
      return audio.decoded.get(name);
    },
    // Starts the current tune's sound at the point its clock has reached.
    sound: function () {
      if (!audio.context || audio.context.state !== 'running' || audio.startedAt < 0 || audio.source) return;
      const name = audio.current;
      const startedAt = audio.startedAt;
      audio.buffer(name).then((decoded) => {
        if (audio.current !== name || audio.startedAt !== startedAt || audio.source || audio.closed) return;
        const offset = (performance.now() - startedAt) / 1000;
        if (offset >= decoded.duration) return;
        const source = audio.context.createBufferSource();
        source.buffer = decoded;
        source.connect(audio.context.destination);
        source.start(0, offset);
        audio.source = source;
      }, (error) => { SkyPage.log('Music: cannot play ' + name + ': ' + error); });
    },
    silence: function () {
      if (audio.source) { try { audio.source.stop(); } catch (error) { /* already ended */ } }
      audio.source = null;
    },
  };
  fetch('sound/tunes.json').then((response) => response.json()).then((info) => { audio.info = info; },
    () => { audio.info = {}; });

  function audioOpen() { return !!audio.Context; }
  function audioLoad(name) {
    audio.silence();
    audio.startedAt = -1;
    audio.current = null;
    if (audio.info && !audio.info[name]) return false;
    audio.current = name;
    audio.fetchFile(name);
    return true;
  }
  function audioPlay() {
    audio.silence();
    if (!audio.current) return;
    audio.startedAt = performance.now();
    audio.sound();
  }
  function audioStop() {
    audio.silence();
    audio.startedAt = -1;
  }
  function audioPlaying() {
    if (audio.startedAt < 0) return false;
    if ((performance.now() - audio.startedAt) / 1000 < audio.endSeconds(audio.current)) return true;
    audio.startedAt = -1;
    return false;
  }
  function audioClose() {
    audioStop();
    audio.closed = true;
    if (audio.context) audio.context.close().catch(() => {});
  }

  // ---- Gamepads -----------------------------------------------------------------
  function pads() { return navigator.getGamepads ? Array.from(navigator.getGamepads()) : []; }
  function anyPad() { return pads().some((pad) => pad && pad.connected); }
  function buttonsDown(pad) {
    let buttons = 0;
    for (let i = 0; i < pad.buttons.length && i < 32; ++i) {
      if (pad.buttons[i] && pad.buttons[i].pressed) buttons |= (1 << i);
    }
    return buttons;
  }
  // The program reads the pad at its yields only, and sleeps for up to
  // seconds between them (the logo, the end of a start): while a pad is
  // there, the page looks at it often and keeps the presses of each slot
  // until the next reading of each reader (the game's joystick, the pad's
  // commands), so a short press is never lost, as a key's is not.
  const PAD_WATCH_MS = 16;
  const PAD_READERS = 2;
  const padPresses = new Map();   // reader + ':' + slot -> buttons pressed since its last reading
  let padWatch = 0;
  function keepPadPresses() {
    pads().forEach((pad, slot) => {
      if (!pad || !pad.connected) return;
      for (let reader = 1; reader <= PAD_READERS; ++reader) {
        const kept = reader + ':' + slot;
        padPresses.set(kept, (padPresses.get(kept) || 0) | buttonsDown(pad));
      }
    });
    if (!anyPad()) {
      clearInterval(padWatch);
      padWatch = 0;
      padPresses.clear();
    }
  }
  window.addEventListener('gamepadconnected', () => {
    if (!padWatch) padWatch = setInterval(keepPadPresses, PAD_WATCH_MS);
  });
  // `reader`: 0 the buttons down now; 1 or 2 those too, and every button
  // pressed since that reader's last reading.
  function padRead(slot, reader) {
    const pad = pads()[slot];
    if (!pad || !pad.connected) return null;
    let buttons = buttonsDown(pad);
    if (reader > 0) {
      buttons |= padPresses.get(reader + ':' + slot) || 0;
      padPresses.delete(reader + ':' + slot);
    }
    return { standard: pad.mapping === 'standard', x: +pad.axes[0] || 0, y: +pad.axes[1] || 0, buttons: buttons };
  }

  // ---- The pad in the boxes and the menu bar --------------------------------------
  // The program reads the pad and hands over the presses meant for what is open here.
  function padBox() {
    if (menuBar.isOpen()) return PAD_BOX.MenuBar;
    if (modalOpen()) return PAD_BOX.Modal;
    if (highScore.open) return PAD_BOX.NameBox;
    if (difficulty.open) return PAD_BOX.Difficulty;
    return PAD_BOX.None;
  }
  function usable(buttons) { return buttons.filter((button) => !button.hidden && !button.disabled); }
  function stepThrough(list, key, backKeys) {
    if (list.length === 0) return;
    const here = list.indexOf(document.activeElement);
    const back = backKeys.indexOf(key) >= 0;
    const next = here < 0 ? (back ? list.length - 1 : 0) : (here + (back ? -1 : 1) + list.length) % list.length;
    list[next].focus();
  }
  // The menu bar's own moves, from the pad's d-pad, A and B.
  const PAD_MOVES = { [PAD_KEY.Up]: 'up', [PAD_KEY.Down]: 'down', [PAD_KEY.Left]: 'left', [PAD_KEY.Right]: 'right' };
  function padMenuKey(key) {
    if (key === PAD_KEY.Accept) {
      menuBar.choose();
    } else if (key === PAD_KEY.Cancel) {
      menuBar.close();
      focusGame();
    } else {
      menuBar.move(PAD_MOVES[key]);
    }
  }
  // A: the focused button (or field's chooser), else the box's first answer; B: as Escape.
  function padDialogKey(dialog, key) {
    const buttons = usable(Array.from(dialog.querySelectorAll('footer button')));
    const focused = dialog.contains(document.activeElement) ? document.activeElement : null;
    if (key === PAD_KEY.Accept) {
      if (focused && (focused.tagName === 'BUTTON' || focused.type === 'file')) {
        focused.click();
      } else {
        const answer = buttons.find((button) => button.dataset.answer !== 'cancel');
        if (answer) answer.click();
      }
    } else if (key === PAD_KEY.Cancel) {
      dialog.dispatchEvent(new Event('cancel', { cancelable: true }));
    } else {
      stepThrough(buttons, key, [PAD_KEY.Up, PAD_KEY.Left]);
    }
  }
  function padDifficultyKey(key) {
    const slider = difficulty.querySelector('input[name=difficulty]');
    if (key === PAD_KEY.Accept) difficulty.querySelector('[data-answer=ok]').click();
    if (key === PAD_KEY.Cancel) closeModeless(difficulty);
    if (key === PAD_KEY.Left || key === PAD_KEY.Right) {
      slider.value = String(Math.min(5, Math.max(1, +slider.value + (key === PAD_KEY.Right ? 1 : -1))));
    }
  }
  function padKey(key) {
    const box = padBox();
    if (box === PAD_BOX.MenuBar) padMenuKey(key);
    if (box === PAD_BOX.Modal) padDialogKey(document.querySelector('dialog[open][data-modal]'), key);
    if (box === PAD_BOX.Difficulty) padDifficultyKey(key);
    if (box === PAD_BOX.NameBox && key === PAD_KEY.Accept) highScoreOk();
  }
  function nameSet(text, place) {
    nameField.value = text;
    if (document.activeElement !== nameField && document.activeElement !== document.body) return;
    nameField.focus();
    nameField.setSelectionRange(place, Math.min(place + 1, text.length));
  }
  let noteTimer = 0;
  function padNote(text) {
    showNotice(text);
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { if ($('#notice').textContent === text) $('#notice').hidden = true; }, 5000);
  }

  // ---- Notes, start-up text, the end ------------------------------------------------
  function showNotice(text) {
    const notice = $('#notice');
    notice.textContent = text;
    notice.hidden = false;
  }
  function startText(x, y, text) {
    const line = document.createElement('span');
    line.style.left = x + 'px';
    line.style.top = y + 'px';
    line.textContent = text;
    $('#starttext').appendChild(line);
  }

  function showEnded() {
    document.querySelectorAll('dialog[open]').forEach((dialog) => dialog.close());
    const again = new URL(location.href);
    again.search = '';
    again.hash = '';
    document.body.className = 'ended';
    document.body.innerHTML = '';
    const note = document.createElement('main');
    const heading = document.createElement('p');
    heading.textContent = 'Skyplungers has ended. Thank you for playing!';
    const link = document.createElement('a');
    link.href = again.toString();
    link.textContent = 'Play again';
    note.appendChild(heading);
    note.appendChild(link);
    document.body.appendChild(note);
    document.title = 'Skyplungers (ended)';
  }

  // ---- Recordings to replay -------------------------------------------------------
  // state: 0 loading, 1 done (text), 2 failed (text: why), 3 more than the game reads.
  let replay = { state: 0, text: '' };
  let replayLimit = 0;
  function fetchReplay(name, maxBytes) {
    replay = { state: 0, text: '' };
    if (name === '') {
      const text = sessionStorage.getItem(REPLAY_KEY);
      if (text === null) replay = { state: 2, text: 'no recording was uploaded' };
      else replay = text.length > maxBytes ? { state: 3, text: '' } : { state: 1, text: text };
      return;
    }
    readSiteFile(name, maxBytes).then((text) => { replay = text === null ? { state: 3, text: '' } : { state: 1, text: text }; },
      (error) => { replay = { state: 2, text: error.message }; });
  }
  // A file of this site alone (the program has checked the name): no other
  // origin, no redirect, and never more than `maxBytes` read (null then).
  async function readSiteFile(name, maxBytes) {
    const address = new URL(name, location.href);
    if (address.origin !== location.origin) throw new Error('it is not a file of this site');
    const response = await fetch(address, { redirect: 'error', credentials: 'same-origin' });
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    test.replayBytesRead = 0;
    if (+response.headers.get('Content-Length') > maxBytes) { response.body.cancel(); return null; }
    return readCapped(response.body, maxBytes, (size) => { test.replayBytesRead += size; });
  }
  // The text of a stream of bytes, read a piece at a time and never past
  // `maxBytes` (null then); `onRead` hears of each piece's size.
  async function readCapped(stream, maxBytes, onRead) {
    const reader = stream.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const part = await reader.read();
      if (part.done) break;
      size += part.value.length;
      if (onRead) onRead(part.value.length);
      if (size > maxBytes) { reader.cancel(); return null; }
      chunks.push(part.value);
    }
    return new TextDecoder().decode(await new Blob(chunks).arrayBuffer());
  }

  // ---- What the program calls ---------------------------------------------------------
  window.SkyPage = {
    menuBar: function (table) { menuBar.build(table, menuCommand, focusGame); },
    menuState: menuBar.setState,
    keysHelp: fillKeysBox,
    recordNewSession: function () { restartWith('record', ''); },
    chooseReplay: chooseReplay,
    startText: startText,
    startTextClear: function () { $('#starttext').textContent = ''; },
    nextKey: function () { return keyQueue.shift(); },
    nextEvent: function () { return eventQueue.shift(); },
    modalMessage: modalMessage,
    modalSave: modalSave,
    modalKeys: modalKeys,
    modalOpen: modalOpenFile,
    modalState: function () { return modal.state; },
    modalText: function () { return modal.text; },
    difficultyShow: function (value) {
      const slider = difficulty.querySelector('input[name=difficulty]');
      if (!difficulty.open) slider.value = String(value);
      showModeless(difficulty, slider);
    },
    difficultyClose: function () { if (difficulty.open) { difficulty.close(); focusGame(); } },
    highScoreShow: function (fresh) {
      if (fresh || !highScore.open) nameField.value = '';
      showModeless(highScore, nameField);
    },
    highScoreClose: function () { if (highScore.open) { highScore.close(); focusGame(); } },
    storageOpen: storageOpen,
    storageState: function () { return storageState; },
    fileSize: fileSize,
    fileBytes: fileBytes,
    fileWrite: fileWrite,
    fileRefresh: fileRefresh,
    fileRemove: fileRemove,
    requestState: requestState,
    download: download,
    audioOpen: audioOpen,
    audioLoad: audioLoad,
    audioPrepare: function (name) { audio.fetchFile(name); },
    audioPlay: audioPlay,
    audioStop: audioStop,
    audioPlaying: audioPlaying,
    audioClose: audioClose,
    noteInputDevice: noteInputDevice,
    inputDevice: function () { return inputDevice; },
    padSlots: function () { return pads().length; },
    padRead: padRead,
    padBox: padBox,
    padKey: padKey,
    padMenuOpen: function () { menuBar.openFirst(); },
    padNote: padNote,
    nameText: function () { return { text: nameField.value, place: nameField.selectionStart || 0 }; },
    nameSet: nameSet,
    framePresented: function (picture) {
      if (!picture || window.skyReady) return;
      window.skyReady = true;
      test.readyAtMs = performance.now();
    },
    recording: menuBar.setRecording,
    log: function (line) { console.log(line); },
    showEnded: showEnded,
    urlParam: function (name) { return params.get(name); },
    fetchReplay: fetchReplay,
    readLink: readLink,
    shareSession: shareSession,
    replayLimit: function (maxBytes) { replayLimit = maxBytes; },
    fetchState: function () { return replay.state; },
    fetchText: function () { return replay.text; },
  };

  // ---- The program ---------------------------------------------------------------------
  window.Module = {
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (reason) { showNotice('The game stopped because of an internal error: ' + reason); },
  };
  window.addEventListener('load', focusGame);
})();
