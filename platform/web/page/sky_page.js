// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game: menus, boxes, keys, gamepads, files, tunes.
// The program (skyplunge.js) asks for all of it through window.SkyPage; what
// the player does is queued here and taken by the program at its next yield,
// so the game only ever acts inside its own loop, as on the desktop.
'use strict';

(function () {
  const KEY_PRESS = 1, KEY_RELEASE = 2, KEYS_ALL_RELEASED = 3;
  const EVENT = { Menu: 1, FocusLost: 2, DifficultyOk: 3, DifficultyClosed: 4, HighScoreOk: 5,
    HighScoreClosed: 6, WholeMultiples: 7, SaveRecording: 8, ShowKeys: 9, NamePick: 10 };
  const PAD_KEY = { Accept: 0, Cancel: 1, Up: 2, Down: 3, Left: 4, Right: 5 };
  const PAD_BOX = { None: 0, MenuBar: 1, Modal: 2, NameBox: 3, Difficulty: 4 };
  const ANSWER = { Open: 0, Ok: 1, Cancel: 2, Yes: 6, No: 7 };
  const REQUEST = { Pending: 0, Done: 1, Full: 2, Failed: 3 };
  const STORAGE = { Opening: 0, Kept: 1, PageOnly: 2 };
  const DB_NAME = 'skyplungers';
  const DB_STORE = 'files';
  const UPLOADS = '/uploads/';
  const REPLAY_KEY = 'skyplungers.replay';

  const $ = (selector) => document.querySelector(selector);
  const params = new URLSearchParams(location.search);

  // ---- What the program takes from the page --------------------------------
  const keyQueue = [];
  const eventQueue = [];
  const menuNumbers = new Map();   // data-item name -> MenuItem number
  const menuStates = new Map();    // MenuItem number -> {checked, enabled}

  function queueEvent(kind, number, text) { eventQueue.push({ kind: kind, number: number || 0, text: text }); }

  // ---- Test hooks -----------------------------------------------------------
  // frame() and frames come with the program's screen code (js/pixels.js).
  const test = window.skyTest || {};
  test.downloads = [];
  test.pendingUpload = null;
  test.state = function () { return JSON.parse(UTF8ToString(Module._sky_test_state())); };
  test.uploadNext = function (name, base64) { test.pendingUpload = { name: name, bytes: fromBase64(base64) }; };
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
  const menus = Array.from(document.querySelectorAll('#menubar .menu'));
  function closeMenus() { menus.forEach((menu) => menu.classList.remove('open')); }
  function anyMenuOpen() { return menus.some((menu) => menu.classList.contains('open')); }
  menus.forEach((menu) => {
    const title = menu.querySelector('.menu-title');
    title.addEventListener('click', () => {
      const wasOpen = menu.classList.contains('open');
      closeMenus();
      if (!wasOpen) menu.classList.add('open');
    });
    title.addEventListener('mouseenter', () => {
      if (anyMenuOpen() && !menu.classList.contains('open')) { closeMenus(); menu.classList.add('open'); }
    });
  });
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('#menubar')) closeMenus();
  });
  document.querySelectorAll('#menubar [data-item]').forEach((button) => {
    button.addEventListener('click', () => {
      closeMenus();
      button.blur();
      if (!button.disabled) menuCommand(button.dataset.item);
    });
  });
  function menuButton(name) { return document.querySelector('#menubar [data-item="' + name + '"]'); }

  // The page's own items; the game's go to the game.
  function menuCommand(name) {
    if (name === 'RecordSession') { restartWith('record', ''); return; }
    if (name === 'SaveRecording') { queueEvent(EVENT.SaveRecording); return; }
    if (name === 'ReplayRecording') { chooseReplay(); return; }
    // The window's own box: shown while the game waits, as any box holds it.
    if (name === 'Keys') { queueEvent(EVENT.ShowKeys); return; }
    if (name === 'WholeMultiplesOnly') {
      queueEvent(EVENT.WholeMultiples, menuButton(name).getAttribute('aria-checked') === 'true' ? 0 : 1);
      return;
    }
    if (menuNumbers.has(name)) queueEvent(EVENT.Menu, menuNumbers.get(name));
  }

  function restartWith(name, value) {
    const address = new URL(location.href);
    address.search = '';
    address.searchParams.set(name, value);
    location.href = address.toString().replace(/=$/, '').replace(/=&/g, '&');
  }

  // ---- Keyboard ---------------------------------------------------------------
  const SHORTCUTS = { F2: 'NewGame', F3: 'Pause', F4: 'Joystick', F5: 'Save', F7: 'Load' };
  // Keys whose browser default the game must never trigger (reload, scroll, focus moves).
  const GAME_KEYS = new Set(['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11',
    'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'Space', 'Tab', 'Backspace']);
  let sawKeyboard = false;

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

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  window.addEventListener('keydown', (event) => {
    sawKeyboard = true;
    $('#needs-keyboard').hidden = true;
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
    if (anyMenuOpen() && event.code === 'Escape') { closeMenus(); return; }
    if (event.repeat) return;
    const shortcut = event.ctrlKey && event.code === 'KeyX' ? 'Exit'
      : (!event.ctrlKey && !event.altKey && !event.metaKey ? SHORTCUTS[event.code] : undefined);
    if (shortcut) {
      event.preventDefault();
      closeMenus();
      menuCommand(shortcut);
    }
    const code = virtualKey(event);
    if (code && document.hasFocus()) keyQueue.push({ kind: KEY_PRESS, code: code });
  });
  // A release counts wherever it goes, so that no key stays down for ever.
  window.addEventListener('keyup', (event) => {
    if (GAME_KEYS.has(event.code) && !inDialog(event.target)) event.preventDefault();
    const code = virtualKey(event);
    if (code) keyQueue.push({ kind: KEY_RELEASE, code: code });
  });

  // A hidden tab's timers are throttled and would stall a jump mid-frame: the
  // jump pauses, as with F3, and the keys held are let go.
  function focusLost() {
    keyQueue.push({ kind: KEYS_ALL_RELEASED, code: 0 });
    queueEvent(EVENT.FocusLost);
  }
  window.addEventListener('blur', focusLost);
  document.addEventListener('visibilitychange', () => { if (document.hidden) focusLost(); });
  window.addEventListener('pointerdown', () => { audio.unlock(); });

  // A phone or tablet without a keyboard cannot play: say so until a key or a pad shows up.
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    setTimeout(() => { if (!sawKeyboard && !anyPad()) $('#needs-keyboard').hidden = false; }, 0);
  }
  window.addEventListener('gamepadconnected', () => { $('#needs-keyboard').hidden = true; });

  // ---- Boxes ------------------------------------------------------------------
  let modal = { state: ANSWER.Ok, text: '' };

  function answerModal(dialog, state, text) {
    if (dialog.open) dialog.close();
    modal = { state: state, text: text || '' };
    focusGame();
  }
  function focusGame() {
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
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
    closeMenus();
    if (gameWaits !== false) modal = { state: ANSWER.Open, text: '' };
    dialog.dataset.modal = '1';
    dialog.showModal();
  }
  document.querySelectorAll('dialog').forEach((dialog) => {
    dialog.addEventListener('close', () => { delete dialog.dataset.modal; });
  });
  $('#message').addEventListener('click', (event) => {
    const answer = event.target.closest('[data-answer]');
    if (!answer) return;
    const states = { ok: ANSWER.Ok, yes: ANSWER.Yes, no: ANSWER.No };
    answerModal($('#message'), states[answer.dataset.answer]);
  });
  $('#message').addEventListener('keydown', (event) => {
    if (!$('#message').dataset.yesNo || event.altKey || event.ctrlKey) return;
    if (event.code === 'KeyY') answerModal($('#message'), ANSWER.Yes);
    if (event.code === 'KeyN') answerModal($('#message'), ANSWER.No);
  });
  // Escape answers No to a question and closes a note.
  $('#message').addEventListener('cancel', (event) => {
    event.preventDefault();
    answerModal($('#message'), $('#message').dataset.yesNo ? ANSWER.No : ANSWER.Ok);
  });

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
    dialog.oncancel = (event) => { event.preventDefault(); onChosen('', null, 0); };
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
    chooseFile(dialog, 256 * 1024 * 1024, false, (name, bytes) => {
      if (dialog.open) dialog.close();
      if (!name || !bytes) { focusGame(); return; }
      try {
        sessionStorage.setItem(REPLAY_KEY, new TextDecoder().decode(bytes));
      } catch (error) {
        showNotice('The recording is too large to replay here.');
        return;
      }
      restartWith('replay', '');
    });
  }

  // ---- Modeless dialogs ---------------------------------------------------------
  const difficulty = $('#difficulty');
  difficulty.querySelector('[data-answer=ok]').addEventListener('click', () => {
    queueEvent(EVENT.DifficultyOk, +difficulty.querySelector('input[name=difficulty]').value);
  });
  difficulty.querySelector('[data-answer=cancel]').addEventListener('click', () => closeModeless(difficulty));
  difficulty.addEventListener('cancel', (event) => { event.preventDefault(); closeModeless(difficulty); });
  difficulty.addEventListener('keydown', (event) => {
    if (event.code === 'Escape') { event.preventDefault(); closeModeless(difficulty); }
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
  nameField.addEventListener('keydown', (event) => { if (event.key === 'Enter') { event.preventDefault(); highScoreOk(); } });
  // Escape is the game's key, never the box's: only its close box closes it.
  highScore.addEventListener('keydown', (event) => { if (event.code === 'Escape') event.preventDefault(); });
  highScore.addEventListener('cancel', (event) => { event.preventDefault(); });
  highScore.querySelector('[data-answer=close]').addEventListener('click', () => closeModeless(highScore));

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

  function storageOpen() {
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
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    };
  }
  function storageUnavailable() {
    if (storageState !== STORAGE.Opening) return;
    database = null;
    storageState = STORAGE.PageOnly;
    showNotice('This browser does not let the page keep files: the high score, the options and ' +
      'the unlocked fallers are lost when the page closes.');
  }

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

  // The score a high score file holds: its first record's 16-bit integer.
  function storedScore(bytes) {
    if (!bytes || bytes.length < 2) return -32769;
    const value = bytes[0] | (bytes[1] << 8);
    return value >= 0x8000 ? value - 0x10000 : value;
  }

  // The change is in memory once the browser has it on disk. Another tab may
  // have written a higher score meanwhile: one transaction reads, compares
  // and writes, so the higher score stays.
  function fileWrite(path, bytes, keepHigherScore) {
    const id = newRequest();
    if (!database || path.indexOf(UPLOADS) === 0) {
      files.set(path, { bytes: bytes, size: bytes.length, memoryOnly: path.indexOf(UPLOADS) === 0 });
      requests.set(id, REQUEST.Done);
      return id;
    }
    let kept = bytes;
    let transaction;
    try {
      transaction = database.transaction(DB_STORE, 'readwrite');
    } catch (error) {
      requests.set(id, REQUEST.Failed);
      return id;
    }
    const store = transaction.objectStore(DB_STORE);
    if (keepHigherScore) {
      const reading = store.get(path);
      reading.onsuccess = () => {
        const stored = reading.result ? new Uint8Array(reading.result) : null;
        if (stored && storedScore(stored) > storedScore(bytes)) { kept = stored; return; }
        store.put(bytes.buffer, path);
      };
    } else {
      store.put(bytes.buffer, path);
    }
    transaction.oncomplete = () => {
      files.set(path, { bytes: kept, size: kept.length });
      requests.set(id, REQUEST.Done);
    };
    transaction.onabort = () => {
      requests.set(id, failedState(transaction.error));
      if (failedState(transaction.error) === REQUEST.Full) {
        showNotice("The browser's storage for this page is full: free some space (or allow this site more) " +
          'to keep the high score and the options.');
      }
    };
    return id;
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

  function download(name, bytes) {
    test.downloads.push({ name: name, bytes: toBase64(bytes) });
    const address = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = address;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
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
        const file = audio.info && audio.info[name] ? audio.info[name].file : name + '.ogg';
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
  function padRead(slot) {
    const pad = pads()[slot];
    if (!pad || !pad.connected) return null;
    let buttons = 0;
    for (let i = 0; i < pad.buttons.length && i < 32; ++i) {
      if (pad.buttons[i] && pad.buttons[i].pressed) buttons |= (1 << i);
    }
    return { standard: pad.mapping === 'standard', x: +pad.axes[0] || 0, y: +pad.axes[1] || 0, buttons: buttons };
  }

  // ---- The pad in the boxes and the menu bar --------------------------------------
  // The program reads the pad and hands over the presses meant for what is open here.
  function padBox() {
    if (anyMenuOpen()) return PAD_BOX.MenuBar;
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
  function openMenuAt(index) {
    closeMenus();
    const menu = menus[(index + menus.length) % menus.length];
    menu.classList.add('open');
    const first = usable(Array.from(menu.querySelectorAll('.menu-items button')))[0];
    if (first) first.focus();
  }
  function padMenuKey(key) {
    const at = menus.findIndex((menu) => menu.classList.contains('open'));
    const entries = usable(Array.from(menus[at].querySelectorAll('.menu-items button')));
    if (key === PAD_KEY.Accept) {
      if (entries.indexOf(document.activeElement) >= 0) document.activeElement.click();
    } else if (key === PAD_KEY.Cancel) {
      closeMenus();
      focusGame();
    } else if (key === PAD_KEY.Left || key === PAD_KEY.Right) {
      openMenuAt(at + (key === PAD_KEY.Right ? 1 : -1));
    } else {
      stepThrough(entries, key, [PAD_KEY.Up]);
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
  let replay = { state: 0, text: '' };
  function fetchReplay(name) {
    replay = { state: 0, text: '' };
    if (name === '') {
      const text = sessionStorage.getItem(REPLAY_KEY);
      replay = text === null ? { state: 2, text: 'no recording was uploaded' } : { state: 1, text: text };
      return;
    }
    fetch(new URL(name, location.href)).then((response) => {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.text();
    }).then((text) => { replay = { state: 1, text: text }; },
      (error) => { replay = { state: 2, text: 'cannot fetch ' + name + ': ' + error.message }; });
  }

  // ---- What the program calls ---------------------------------------------------------
  window.SkyPage = {
    menuItem: function (number, name) {
      menuNumbers.set(name, number);
      const button = menuButton(name);
      if (button && name !== 'Debug' && name !== 'Keys') button.hidden = false;
    },
    menuState: function (number, checked, enabled) {
      menuStates.set(number, { checked: checked, enabled: enabled });
      for (const pair of menuNumbers) {
        if (pair[1] !== number) continue;
        const button = menuButton(pair[0]);
        if (!button) continue;
        button.disabled = !enabled;
        if (button.hasAttribute('aria-checked')) button.setAttribute('aria-checked', checked ? 'true' : 'false');
      }
    },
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
    padSlots: function () { return pads().length; },
    padRead: padRead,
    padBox: padBox,
    padKey: padKey,
    padMenuOpen: function () { openMenuAt(0); },
    padNote: padNote,
    nameText: function () { return { text: nameField.value, place: nameField.selectionStart || 0 }; },
    nameSet: nameSet,
    framePresented: function (picture) {
      if (!picture || window.skyReady) return;
      window.skyReady = true;
      test.readyAtMs = performance.now();
    },
    wholeMultiples: function (on) {
      menuButton('WholeMultiplesOnly').setAttribute('aria-checked', on ? 'true' : 'false');
    },
    recording: function (on) { menuButton('SaveRecording').disabled = !on; menuButton('RecordSession').disabled = on; },
    log: function (line) { console.log(line); },
    showEnded: showEnded,
    urlParam: function (name) { return params.get(name); },
    fetchReplay: fetchReplay,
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
