// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the C++ side asks of the page (platform/web/page/sky_page.js), through
// the thin library platform/web/js/sky_bridge.js. None of these calls waits:
// whatever takes time is started here and asked about later, while the game
// hands control back to the browser. Texts the page returns were allocated
// with malloc and are freed by the caller (see TakeText).
#include <cstdint>
#include <string>

extern "C" {
// The menu bar: made once from the menu table (see MenuBarJson), then each
// item's mark and enabled state as they change.
void sky_menu_bar(const char* json);
void sky_menu_state(int item, int checked, int enabled);
// Help -> Keys...: the box's table, once (see KeysHelpJson).
void sky_keys_help(const char* json);
// The page's own commands: a fresh page that records from its start, and the
// chooser of a recording to replay.
void sky_record_new_session(void);
void sky_choose_replay(void);
// Start-up text over the picture.
void sky_start_text(int x, int y, const char* text);
void sky_start_text_clear(void);

// Keys the game's page received, oldest first: 0 none left, 1 press, 2 release,
// 3 every key let go (the page lost the focus).
int sky_key_next(int* code);
// Commands and dialog answers, oldest first (see WebEvent); `text` is set for a name.
int sky_event_next(int* number, char** text);

// Modal boxes: one at a time. sky_modal_state is 0 while the box is open,
// then the answer (see ModalAnswer); sky_modal_text gives a typed name or a chosen file.
void sky_modal_message(const char* text, int yesNo, int icon, const char* title);
void sky_modal_save(const char* suggestedName);
void sky_modal_keys(void);
void sky_modal_open(double maxBytes);
int sky_modal_state(void);
char* sky_modal_text(void);

// The two modeless dialogs.
void sky_difficulty_show(int value);
void sky_difficulty_close(void);
void sky_highscore_show(int fresh);
void sky_highscore_close(void);

// The player's files, kept by the browser. sky_storage_state is 0 while the
// store opens, 1 when files persist, 2 when they only live as long as the page.
void sky_storage_open(void);
int sky_storage_state(void);
// The size of a file, or -1 when there is none.
double sky_file_size(const char* path);
int sky_file_read(const char* path, uint8_t* into, int length);
// Writes and removals answer a request whose sky_request_state is 0 while
// pending, then a RequestState.
int sky_file_write(const char* path, const uint8_t* bytes, int length);
// Writes only while the stored file is still `expected` (`expectedLength` -1:
// still no file), read and written in one transaction of the browser's store;
// otherwise answers Changed and sky_file_read then gives the stored file.
int sky_file_write_if(const char* path, const uint8_t* bytes, int length, const uint8_t* expected, int expectedLength);
// Reads the file again from the browser's store, where another tab may have changed it.
int sky_file_refresh(const char* path);
int sky_file_remove(const char* path);
int sky_request_state(int request);
void sky_download(const char* name, const uint8_t* bytes, int length);

// Tunes pre-rendered as Ogg Opus; names without folder or extension.
int sky_audio_open(void);
int sky_audio_load(const char* name);
void sky_audio_prepare(const char* name);
void sky_audio_play(void);
void sky_audio_stop(void);
int sky_audio_playing(void);
void sky_audio_close(void);

// The browser's gamepad list: how many entries, and one entry's reading: 0
// nothing there, 1 a pad of the standard layout, 2 another device. A
// `reader` (a PadReading) other than Now also finds down every button pressed
// since its own last reading, let go again or not.
int sky_pad_slots(void);
int sky_pad_read(int slot, double* axes, uint32_t* buttons, int reader);
// What takes the pad's presses now (see PadBox), a press given to it
// (a PadKey), the menu bar opened from the pad, a note that goes by itself.
int sky_pad_box(void);
void sky_pad_key(int key);
void sky_pad_menu_open(void);
void sky_pad_note(const char* text);
// The device the player used last (an InputDevice: 0 the keyboard, 1 a pad,
// 2 touch), and a pad's press told to the page, which hides its touch controls.
int sky_input_device(void);
void sky_pad_used(void);
// The name box's text and the place of its cursor (the selected character's),
// and both set again.
char* sky_name_text(int* place);
void sky_name_set(const char* text, int place);

// A frame went to the canvas; `picture` once anything but black has shown.
void sky_frame_presented(int picture);
// Whether this session is being recorded (Save Recording offered).
void sky_recording(int on);
void sky_log(const char* line);
void sky_show_ended(void);
// A parameter of the page's address: null when absent, "" when it has no value.
char* sky_url_param(const char* name);
// The text of a recording to replay: `name` a file of the page's own site
// (checked by the caller), or "" for the one the player uploaded; never more
// than `maxBytes` of it read. sky_fetch_state is a FetchState; the reason of
// a failure is in sky_fetch_text.
void sky_fetch_replay(const char* name, double maxBytes);
int sky_fetch_state(void);
char* sky_fetch_text(void);
// The largest recording the player may upload to replay.
void sky_replay_limit(double maxBytes);
// The recording a shared link carries in the page's address (#session=…),
// inflated no further than `maxBytes`: 1 when there is one, its text then
// read as sky_fetch_replay's; 0 when the address carries none.
int sky_read_link(double maxBytes);
// Game -> Share This Session...: the page's box with the link of `length`
// bytes of recording, which it copies to the clipboard too. Answered as a
// modal box.
void sky_share_session(const uint8_t* bytes, int length);
}

// Commands and answers that the page queues for the game's next yield.
enum class WebEvent {
    None = 0,
    Menu = 1,          // number: the MenuItem clicked, its shortcut pressed or its letter typed
    FocusLost = 2,     // the tab was hidden or the page lost the focus
    DifficultyOk = 3,  // number: the value chosen
    DifficultyClosed = 4,
    HighScoreOk = 5,  // text: the name typed
    HighScoreClosed = 6,
    NamePick = 10,  // number: the PadKey of an arrow key pressed in the name box
};

// Who reads the pad, for sky_pad_read.
enum class PadReading { Now = 0, Joystick = 1, Commands = 2 };

// What has the pad, as sky_pad_box answers.
enum class PadBox { None = 0, MenuBar = 1, Modal = 2, NameBox = 3, Difficulty = 4 };

enum class FetchState { Loading = 0, Done = 1, Failed = 2, TooLarge = 3 };

enum class ModalAnswer { Open = 0, Ok = 1, Yes = 6, No = 7, Cancel = 2 };

enum class RequestState { Pending = 0, Done = 1, Full = 2, Failed = 3, Changed = 4 };

// A text the page allocated, as a string, freed.
std::string TakeText(char* text);
