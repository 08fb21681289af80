// SPDX-License-Identifier: GPL-2.0-or-later
// The program's calls into the page: each one hands its arguments over to
// window.SkyPage (page/sky_page.js), which does the work. Written without
// destructuring and arrow functions, which emcc's optimizer does not keep.
mergeInto(LibraryManager.library, {
  $skyText: function (text) {
    return text === null || text === undefined ? 0 : allocateUTF8(String(text));
  },

  sky_menu_bar: function (json) { SkyPage.menuBar(JSON.parse(UTF8ToString(json))); },
  sky_keys_help: function (json) { SkyPage.keysHelp(JSON.parse(UTF8ToString(json))); },
  sky_menu_state: function (item, checked, enabled) { SkyPage.menuState(item, checked !== 0, enabled !== 0); },
  sky_record_new_session: function () { SkyPage.recordNewSession(); },
  sky_choose_replay: function () { SkyPage.chooseReplay(); },
  sky_start_text: function (x, y, text) { SkyPage.startText(x, y, UTF8ToString(text)); },
  sky_start_text_clear: function () { SkyPage.startTextClear(); },

  sky_key_next: function (codePtr) {
    var key = SkyPage.nextKey();
    if (!key) return 0;
    HEAP32[codePtr >> 2] = key.code;
    return key.kind;
  },
  sky_event_next__deps: ['$skyText'],
  sky_event_next: function (numberPtr, textPtr) {
    var event = SkyPage.nextEvent();
    if (!event) return 0;
    HEAP32[numberPtr >> 2] = event.number || 0;
    HEAP32[textPtr >> 2] = event.text === undefined ? 0 : skyText(event.text);
    return event.kind;
  },

  sky_modal_message: function (text, yesNo, icon, title) {
    SkyPage.modalMessage(UTF8ToString(text), yesNo !== 0, icon, UTF8ToString(title));
  },
  sky_modal_save: function (suggested) { SkyPage.modalSave(UTF8ToString(suggested)); },
  sky_modal_keys: function () { SkyPage.modalKeys(); },
  sky_modal_open: function (maxBytes) { SkyPage.modalOpen(maxBytes); },
  sky_modal_state: function () { return SkyPage.modalState(); },
  sky_modal_text__deps: ['$skyText'],
  sky_modal_text: function () { return skyText(SkyPage.modalText()); },

  sky_difficulty_show: function (value) { SkyPage.difficultyShow(value); },
  sky_difficulty_close: function () { SkyPage.difficultyClose(); },
  sky_highscore_show: function (fresh) { SkyPage.highScoreShow(fresh !== 0); },
  sky_highscore_close: function () { SkyPage.highScoreClose(); },

  sky_storage_open: function () { SkyPage.storageOpen(); },
  sky_storage_state: function () { return SkyPage.storageState(); },
  sky_file_size: function (path) { return SkyPage.fileSize(UTF8ToString(path)); },
  sky_file_read: function (path, into, length) {
    var bytes = SkyPage.fileBytes(UTF8ToString(path));
    if (!bytes || bytes.length !== length) return -1;
    HEAPU8.set(bytes, into);
    return length;
  },
  sky_file_write: function (path, bytes, length) {
    return SkyPage.fileWrite(UTF8ToString(path), HEAPU8.slice(bytes, bytes + length), null);
  },
  sky_file_write_if: function (path, bytes, length, expected, expectedLength) {
    var was = expectedLength < 0 ? null : HEAPU8.slice(expected, expected + expectedLength);
    return SkyPage.fileWrite(UTF8ToString(path), HEAPU8.slice(bytes, bytes + length), { bytes: was });
  },
  sky_file_refresh: function (path) { return SkyPage.fileRefresh(UTF8ToString(path)); },
  sky_file_remove: function (path) { return SkyPage.fileRemove(UTF8ToString(path)); },
  sky_request_state: function (request) { return SkyPage.requestState(request); },
  sky_download: function (name, bytes, length) {
    SkyPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
  },

  sky_audio_open: function () { return SkyPage.audioOpen() ? 1 : 0; },
  sky_audio_load: function (name) { return SkyPage.audioLoad(UTF8ToString(name)) ? 1 : 0; },
  sky_audio_prepare: function (name) { SkyPage.audioPrepare(UTF8ToString(name)); },
  sky_audio_play: function () { SkyPage.audioPlay(); },
  sky_audio_stop: function () { SkyPage.audioStop(); },
  sky_audio_playing: function () { return SkyPage.audioPlaying() ? 1 : 0; },
  sky_audio_close: function () { SkyPage.audioClose(); },

  sky_pad_slots: function () { return SkyPage.padSlots(); },
  sky_pad_read: function (slot, axesPtr, buttonsPtr, reader) {
    var pad = SkyPage.padRead(slot, reader);
    if (!pad) return 0;
    HEAPF64[axesPtr >> 3] = pad.x;
    HEAPF64[(axesPtr >> 3) + 1] = pad.y;
    HEAPU32[buttonsPtr >> 2] = pad.buttons >>> 0;
    return pad.standard ? 1 : 2;
  },
  sky_pad_box: function () { return SkyPage.padBox(); },
  sky_pad_key: function (key) { SkyPage.padKey(key); },
  sky_pad_menu_open: function () { SkyPage.padMenuOpen(); },
  sky_pad_note: function (text) { SkyPage.padNote(UTF8ToString(text)); },
  sky_input_device: function () { return ['keyboard', 'pad', 'touch'].indexOf(SkyPage.inputDevice()); },
  sky_pad_used: function () { SkyPage.noteInputDevice('pad'); },
  sky_name_text__deps: ['$skyText'],
  sky_name_text: function (placePtr) {
    var name = SkyPage.nameText();
    HEAP32[placePtr >> 2] = name.place;
    return skyText(name.text);
  },
  sky_name_set: function (text, place) { SkyPage.nameSet(UTF8ToString(text), place); },

  sky_frame_presented: function (picture) { SkyPage.framePresented(picture !== 0); },
  sky_recording: function (on) { SkyPage.recording(on !== 0); },
  sky_log: function (line) { SkyPage.log(UTF8ToString(line)); },
  sky_show_ended: function () { SkyPage.showEnded(); },
  sky_url_param__deps: ['$skyText'],
  sky_url_param: function (name) { return skyText(SkyPage.urlParam(UTF8ToString(name))); },
  sky_fetch_replay: function (name, maxBytes) { SkyPage.fetchReplay(UTF8ToString(name), maxBytes); },
  sky_replay_limit: function (maxBytes) { SkyPage.replayLimit(maxBytes); },
  sky_read_link: function (maxBytes) { return SkyPage.readLink(maxBytes) ? 1 : 0; },
  sky_share_session: function (bytes, length) { SkyPage.shareSession(HEAPU8.slice(bytes, bytes + length)); },
  sky_fetch_state: function () { return SkyPage.fetchState(); },
  sky_fetch_text__deps: ['$skyText'],
  sky_fetch_text: function () { return skyText(SkyPage.fetchText()); }
});
