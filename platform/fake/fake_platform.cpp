// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fake/fake_platform.h"

#include "game/picture_keys.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// Picture files stand in as a few bytes; any real size passes.
constexpr size_t kLargestPictureFile = 64 * 1024 * 1024;

// The two strings are compared from their ends backwards, ignoring case. An ending longer than the
// text never matches, and an empty ending matches every text. For example, "a/MUSIC.MID" ends with
// ".mid".
bool EndsWithNoCase(const std::string& text, const std::string& ending) {
    if (ending.size() > text.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The folder is everything before the last slash. A path with no slash, and a path such as "/x",
// both give the empty string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Trailing slashes are stripped but a lone "/" is kept, so "a/b//" becomes "a/b" and "/" stays
// "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// ---- Window -------------------------------------------------------------------

FakeWindow::FakeWindow() {
    // Every menu item starts enabled, and checked as CheckedAtStart says.
    for (MenuItem item : kMenuItems) {
        checked_[item] = CheckedAtStart(item);
        enabled_[item] = true;
    }
}

void FakeWindow::printText(int x, int y, const std::string& text) {
    lines.push_back({x, y, text});
    printed.push_back({x, y, text});
}

// Presents are counted and only the last source rectangle is kept; the buffer contents are not
// looked at.
void FakeWindow::present(const BackBufferSurface&, const Rect& source) {
    ++presents;
    lastSource = source;
}

// A click reaches the handler only when one is set and the item is enabled. at() throws
// std::out_of_range for an item missing from enabled_.
void FakeWindow::click(MenuItem item) {
    if (handler_ && enabled_.at(item)) handler_->MenuClick(item);
}

// ---- Boxes and dialogs ------------------------------------------------------------

MsgResult FakeMessageBoxes::show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    // Every box is recorded, and onShow runs before the answer is chosen. OK-only boxes always
    // answer OK. Other boxes take the next queued answer, or No once the queue is empty.
    shown.push_back({text, buttons, icon, title});
    if (onShow) onShow();
    if (buttons == MsgButtons::OK) return MsgResult::OK;
    if (answers.empty()) return MsgResult::No;
    const MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
}

// The call is recorded and the handler kept. pressDifficultyOk calls the handler only while the
// dialog counts as open, and marks it closed first, so a second press does nothing.
void FakeDialogs::showDifficulty(int value, std::function<void(int)> onOk) {
    ++difficultyShown;
    difficultyValueShown = value;
    difficultyOpen_ = true;
    difficultyOk_ = std::move(onOk);
}

void FakeDialogs::pressDifficultyOk(int value) {
    if (!difficultyOpen_) return;
    difficultyOpen_ = false;
    difficultyOk_(value);
}

void FakeDialogs::showHighScore(std::function<bool(const std::string&)> onOk) {
    ++highScoreShown;
    highScoreOpen_ = true;
    highScoreOk_ = std::move(onOk);
}

void FakeDialogs::pressHighScoreOk(const std::string& name) {
    if (!highScoreOpen_) return;
    // The handler may replace itself (a new score while the box is open).
    const std::function<bool(const std::string&)> handler = highScoreOk_;
    // The box closes only when the handler accepts the name; a refused name leaves it open for
    // another press.
    if (handler(name)) highScoreOpen_ = false;
}

// Both file dialogs add their setup to the same setups list and return the preset path. An empty
// preset reads as cancelled.
std::string FakeFileDialogs::showSave(const FileDialogSetup& setup) {
    ++saveShown;
    setups.push_back(setup);
    return nextSavePath;
}

std::string FakeFileDialogs::showOpen(const FileDialogSetup& setup) {
    ++openShown;
    setups.push_back(setup);
    return nextOpenPath;
}

// ---- Time, events, chance ------------------------------------------------------

void VirtualClock::Sleep(int milliSeconds) {
    // Time is virtual: a sleep only records its length and moves now forward, so Sleep(570) adds
    // 570.
    sleeps.push_back(milliSeconds);
    now += milliSeconds;
}

void FakeEventPump::yield() {
    ++yields;
    if (onYield) onYield();
}

// A wait moves the shared clock forward by the whole timeout and then runs the same onYield hook
// that yield runs.
void FakeEventPump::waitEvents(int milliSeconds) {
    ++waits;
    clock_.now += milliSeconds;
    if (onYield) onYield();
}

// Queued values come out first, in order. Once the queue is empty, every draw returns fallback.
// The draws count includes both kinds.
float FakeRandom::Rnd() {
    ++draws;
    if (values.empty()) return fallback;
    const float value = values.front();
    values.pop_front();
    return value;
}

// ---- Input -----------------------------------------------------------------------

KeyPoll FakeKeyboard::pollKey(int virtualKey) {
    // The tracker is brought up to date with held before it answers, so keys the test changed
    // directly take effect first.
    syncHeld();
    return tracker_.poll(virtualKey);
}

void FakeKeyboard::holdBack() {
    syncHeld();
    tracker_.holdBack();
}

// Syncing both before and after the change keeps earlier direct edits to held separate from this
// press. tap uses press and then release, so the tracker sees both events.
void FakeKeyboard::press(int key) {
    syncHeld();
    held.insert(key);
    syncHeld();
}

void FakeKeyboard::release(int key) {
    syncHeld();
    held.erase(key);
    syncHeld();
}

void FakeKeyboard::tap(int key) {
    press(key);
    release(key);
}

// What the test changed in `held` since the last look reaches the tracker as
// releases and presses.
void FakeKeyboard::syncHeld() {
    // Releases are sent before presses. If one key is removed from held and another added between
    // looks, the tracker gets one release and then one press.
    for (int key : synced_) {
        if (!held.count(key)) tracker_.release(key);
    }
    for (int key : held) {
        if (!synced_.count(key)) tracker_.press(key);
    }
    synced_ = held;
}

// When no pad is attached, fixed axis values and no buttons are written and a non-zero result is
// returned. When attached, the test's x, y and buttons are copied and 0 is returned.
uint32_t FakeJoystick::joyGetPosEx(unsigned, JOYINFOEX& info) {
    ++readings;
    if (!attached) {
        info.dwXpos = 32767;
        info.dwYpos = 32767;
        info.dwButtons = 0;
        return 167;
    }
    info.dwXpos = x;
    info.dwYpos = y;
    info.dwButtons = buttons;
    return 0;
}

// ---- Files and settings ---------------------------------------------------------

Failure MemoryFileSystem::remove(const std::string& path) {
    // erase returns how many entries it removed, so a path that is not there fails with ENOENT.
    if (!files.erase(path)) return {ENOENT, path + ": No such file or directory"};
    return {};
}

// Only direct children of the folder are listed: FolderOf must equal the folder with trailing
// slashes removed. So "g/" lists "g/a.bmp" as "a.bmp" but skips "g/sub/b.bmp". The extension test
// ignores case. An unknown folder fails with ENOENT and leaves names empty.
Failure MemoryFileSystem::listFiles(const std::string& folder, const std::string& extension,
                                    std::vector<std::string>& names) {
    names.clear();
    const std::string dirPath = WithoutTrailingSlash(folder);
    if (!folders.count(dirPath)) return {ENOENT, folder + ": No such file or directory"};
    for (const auto& [path, bytes] : files) {
        if (FolderOf(path) == dirPath && EndsWithNoCase(path, extension)) {
            names.push_back(path.substr(dirPath.size() + 1));
        }
    }
    return {};
}

Failure MemoryFileSystem::readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    // The checks run in this order: a refused read, a folder path (EISDIR), a missing file
    // (ENOENT), then the size limit. bytes is written only on success.
    if (auto failure = failReads.find(path); failure != failReads.end()) {
        return {failure->second, path + ": read refused"};
    }
    auto file = files.find(path);
    if (file == files.end()) {
        if (folders.count(WithoutTrailingSlash(path))) return {EISDIR, path + ": Is a directory"};
        return {ENOENT, path + ": No such file or directory"};
    }
    if (file->second.size() > maxBytes) return {EFBIG, "cannot open " + path + ": it is too large"};
    bytes = file->second;
    return {};
}

// A refused write, or a write into a folder not in folders, leaves files unchanged and is not
// counted. A successful write replaces the whole contents.
Failure MemoryFileSystem::writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (auto failure = failWrites.find(path); failure != failWrites.end()) {
        return {failure->second, path + ": write refused"};
    }
    if (!folders.count(FolderOf(path))) return {ENOENT, path + ": No such file or directory"};
    ++writes;
    written.push_back(path);
    files[path] = bytes;
    return {};
}

// All settings live in one map keyed "section/key". A missing key gives the default, and every
// read is counted.
std::string MemorySettings::GetSetting(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) {
    ++reads;
    auto value = values.find(section + "/" + key);
    return value == values.end() ? defaultValue : value->second;
}

// saved keeps every save in order as "section/key=value", while values holds only the latest value
// for each key.
void MemorySettings::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    ++saves;
    values[section + "/" + key] = value;
    saved.push_back(section + "/" + key + "=" + value);
}

// ---- Surfaces --------------------------------------------------------------------

bool RecordingBackBuffer::colorFill(const Rect& area, uint32_t pixel) {
    // Inverted rectangles are refused and not recorded. A rectangle with Right equal to Left is
    // still accepted.
    if (area.Right < area.Left || area.Bottom < area.Top) return false;
    ops.push_back({DrawOp::Fill, area, "", false, pixel});
    return true;
}

bool RecordingBackBuffer::blit(const Rect& dest, const ImageSurface& image, bool useColorKey) {
    if (dest.Right < dest.Left || dest.Bottom < dest.Top) return false;
    // The cast is to a reference, so an image that is not a RecordingImage throws std::bad_cast.
    const auto& picture = dynamic_cast<const RecordingImage&>(image);
    ops.push_back({DrawOp::Blit, dest, picture.name, useColorKey, 0});
    return true;
}

// The colour is both recorded and kept, so each later text or line records the colour current when
// it was drawn.
void RecordingBackBuffer::setForeColor(Color color) {
    color_ = color;
    ops.push_back({DrawOp::ForeColor, {}, "", false, color});
}

void RecordingBackBuffer::setFont(const FontSpec& spec) {
    font = spec;
    ops.push_back({DrawOp::Font, {}, spec.name, false, 0});
}

void RecordingBackBuffer::drawText(int x, int y, const std::string& text) {
    // A text is stored as a zero-size rectangle at (x, y), with its string in the image field;
    // texts() and findText read it from there.
    ops.push_back({DrawOp::Text, {x, y, x, y}, text, false, color_});
}

void RecordingBackBuffer::drawLine(int x1, int y1, int x2, int y2) {
    ops.push_back({DrawOp::Line, {x1, y1, x2, y2}, "", false, color_});
}

std::vector<std::string> RecordingBackBuffer::texts() const {
    std::vector<std::string> result;
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Text) result.push_back(op.image);
    }
    return result;
}

// The first text op whose string matches exactly is returned, or null if there is none.
const DrawOp* RecordingBackBuffer::findText(const std::string& text) const {
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Text && op.image == text) return &op;
    }
    return nullptr;
}

namespace {

// Advances of the game's font (Liberation Sans Bold, 12 pixels, hinted) for
// the printable ASCII characters from the space on; any other character is
// taken as wide as the widest.
constexpr int kAdvances[] = {3, 3, 6, 7, 7, 9,  9, 3,  4,  4, 5, 7, 3, 4, 3, 3,  7, 7, 7, 7, 7, 7,  7, 7,
                             7, 7, 3, 3, 7, 7,  7, 7,  12, 8, 8, 8, 8, 7, 6, 8,  8, 3, 7, 8, 7, 10, 8, 9,
                             8, 9, 8, 8, 7, 8,  8, 12, 8,  7, 7, 4, 3, 4, 7, 7,  4, 7, 7, 7, 7, 7,  4, 7,
                             7, 3, 3, 7, 3, 11, 7, 7,  7,  7, 5, 7, 4, 7, 6, 10, 7, 6, 6, 5, 3, 5,  7};
constexpr int kWidestAdvance = 12;
constexpr int kLineHeight = 14;

// Characters below the space, or beyond the end of the table, count as the widest advance. The
// space itself maps to index 0.
int AdvanceOf(unsigned char c) {
    if (c < 32 || c - 32 >= static_cast<int>(std::size(kAdvances))) return kWidestAdvance;
    return kAdvances[c - 32];
}

}  // namespace

// The width is the sum of the character advances. The box extends one pixel past each side and is
// one line high. For example, a text whose advances sum to 20, drawn at (10, 20), gives {9, 20,
// 31, 34}.
Rect RecordingBackBuffer::textBox(int x, int y, const std::string& text) {
    int width = 0;
    for (char c : text) width += AdvanceOf(static_cast<unsigned char>(c));
    return {x - 1, y, x + width + 1, y + kLineHeight};
}

std::vector<DrawOp> RecordingBackBuffer::blits() const {
    std::vector<DrawOp> result;
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Blit) result.push_back(op);
    }
    return result;
}

// When failBackBuffer is set, the call fails with a fixed code. Otherwise the caller takes
// ownership of a new RecordingBackBuffer, and backBuffer keeps a plain pointer to it for the
// tests.
Failure RecordingGraphics::createBackBuffer(int, int, std::unique_ptr<BackBufferSurface>& buffer) {
    if (failBackBuffer) return {-2005532292, "no memory for the back buffer"};
    auto recording = std::make_unique<RecordingBackBuffer>();
    backBuffer = recording.get();
    buffer = std::move(recording);
    return {};
}

// A picture must both pass the file read (existence, refusals, the 64 MB limit) and have a size
// entry in sizes. The image is named by the part after the last slash, for example "logo.bmp".
Failure RecordingGraphics::loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) {
    std::vector<uint8_t> bytes;
    if (Failure read = files_.readAll(path, kLargestPictureFile, bytes)) return read;
    auto size = sizes.find(path);
    if (size == sizes.end()) return {EINVAL, path + ": not a picture"};
    const std::string name = path.substr(path.rfind('/') + 1);
    image = std::make_unique<RecordingImage>(name, size->second.first, size->second.second);
    return {};
}

// ---- The bundle ------------------------------------------------------------------

FakePlatform::FakePlatform()
    : platform{window,   messages, dialogs,      fileDialogs, clock,    events,   random, display, process,
               keyboard, joystick, inputDevices, files,       settings, graphics, midi,   log} {
    // The graphics and sound folders exist from the start, so writes into them succeed and listing
    // them finds their files.
    files.folders.insert(files.dir + "/graphics");
    files.folders.insert(files.dir + "/sound");
}

// The file holds only two bytes; the size that loadBitmap reports comes from sizes, not from the
// contents.
void FakePlatform::addBitmap(const std::string& name, int width, int height) {
    const std::string path = files.dir + "/graphics/" + name;
    files.files[path] = {'B', 'M'};
    graphics.sizes[path] = {width, height};
}

// Every entry of kGamePictures is registered as its key plus ".bmp" at its listed size, for
// example graphics/logo.bmp at 89 by 89.
void FakePlatform::addGamePictures() {
    for (const GamePicture& picture : kGamePictures)
        addBitmap(std::string(picture.key) + ".bmp", picture.width, picture.height);
}
