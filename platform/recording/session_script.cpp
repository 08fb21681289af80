// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/session_script.h"

#include <charconv>
#include <cstdio>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/input.h"
#include "platform/player_name.h"
#include "platform/recording/linux_errno.h"

namespace {

// This one table serves both KeyName and ParseKeys, so each named key reads back as it was
// written. A code missing from it is written as "?", which ParseKeys refuses.
const std::pair<const char*, int> kKeyNames[] = {
    {"space", vbKeySpace}, {"left", vbKeyLeft}, {"right", vbKeyRight},
    {"up", vbKeyUp},       {"down", vbKeyDown}, {"tab", vbKeyTab},
};

// The devices a pass may name; the keyboard's is never written.
const std::pair<const char*, InputDevice> kDeviceNames[] = {
    {"keyboard", InputDevice::Keyboard}, {"pad", InputDevice::Pad}, {"touch", InputDevice::Touch}};

// Lowercase digits are written. HexValue accepts either case when reading.
const char kHexDigits[] = "0123456789abcdef";

// Every parse error names its line. ReadRecordingText catches runtime_error and shows what() to
// the player.
[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("replay script line " + std::to_string(line) + ": " + what);
}

[[noreturn]] void Fail(int line, const std::string& what, std::string_view text) { Fail(line, what + ShownText(text)); }

// Calls `each` with every comma-separated part of `text`, without copies.
template <typename Each>
void ForEachPart(int line, std::string_view text, Each each) {
    // The count is checked before each part. A field of exactly kMostPerPass parts passes, and one
    // more fails. An empty text still yields one empty part, and "a,,b" yields an empty middle
    // part, so each caller must refuse or skip empty parts.
    size_t count = 0;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        if (++count > kMostPerPass) Fail(line, "more than " + std::to_string(kMostPerPass) + " entries in one field");
        each(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

// This is checked before a push, so a list that already holds kMostPerPass entries refuses
// another.
template <typename T>
void Count(int line, const std::vector<T>& list) {
    if (list.size() >= kMostPerPass) Fail(line, "more than " + std::to_string(kMostPerPass) + " entries in one pass");
}

// A decimal number, as the recorder writes it: "08" is eight.
template <typename T>
bool Decimal(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    // Base 10 from_chars takes no leading '+' or blank. A value out of range sets `error`, and
    // `stop == end` refuses trailing text such as "12x".
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    return !text.empty() && error == std::errc() && stop == end;
}

int ParseInt(int line, std::string_view text) {
    int value = 0;
    if (!Decimal(text, value)) Fail(line, "not a number: ", text);
    return value;
}

// The type is unsigned, so "-1" fails as not a reading.
uint32_t ParseReading(int line, std::string_view text) {
    uint32_t value = 0;
    if (!Decimal(text, value)) Fail(line, "not a reading: ", text);
    return value;
}

// A draw of [0, 1) written in decimal; no "nan", "inf" or hex.
float ParseRandom(int line, std::string_view text) {
    // The character filter runs first and shuts out forms such as "nan", "inf" and "0x1p-3" before
    // the stream sees them.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        Fail(line, "not a random draw: ", text);
    }
    // Read in the classic locale, whatever the player's: a stream, since not
    // every C++ library has from_chars for floating point yet.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    // Requiring end-of-stream refuses "0.5.1": the stream reads "0.5" and stops at the second '.'.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) Fail(line, "not a random draw: ", text);
    // Written as a negated range test, so a value that is not a number would also fail. "1" and
    // "-0.5" fail here.
    if (!(value >= 0.0f && value < 1.0f)) Fail(line, "random draw outside [0, 1): ", text);
    return value;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(int line, std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            plain += text[i];
            continue;
        }
        // Two characters must follow the '%'. In "a%4", with the '%' at index 1, 1 + 2 is not
        // below 3, so it fails. The low digit is read only once the high one is valid. "%41" gives
        // 'A'.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0) Fail(line, "a % must be followed by two hex digits: ", text);
        plain += static_cast<char>(high * 16 + low);
        // Skips the two hex digits just used.
        i += 2;
    }
    return plain;
}

// A file name as a file dialog could give it: no control character, so
// "hiscore.dat%00.spg" cannot stand for hiscore.dat.
std::string UnescapePath(int line, std::string_view text) {
    // Control bytes are checked after unescaping, so an escaped "%00" or "%0a" is caught as byte 0
    // or 10.
    std::string path = Unescape(line, text);
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) Fail(line, "a file name holds no control characters: ", text);
    }
    return path;
}

std::vector<uint8_t> ParseHex(int line, std::string_view text) {
    // The odd-length check comes first, so `text[i + 1]` always exists in the loop. Empty content
    // gives no bytes, which is an empty file.
    if (text.size() % 2 != 0) Fail(line, "file content must be pairs of hex digits");
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) Fail(line, "file content must be pairs of hex digits");
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

// "name@N": the yield an action comes at; without "@N" the first.
int SplitYield(int line, std::string_view& word) {
    // Only a suffix after the last '@' is a yield. EscapeText writes any '@' in a name as an
    // escape, so a written name holds no raw '@'. "difficulty:3@2" gives yield 2 and leaves
    // "difficulty:3". On a bad suffix ParseInt fails before `word` is cut.
    const size_t at = word.rfind('@');
    if (at == std::string_view::npos) return 1;
    const int yield = ParseInt(line, word.substr(at + 1));
    if (yield < 1) Fail(line, "the yield of an action counts from 1");
    word = word.substr(0, at);
    return yield;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The answers the live dialogs would let through, and no others.
ReplayAction ParseDialog(int line, std::string_view text) {
    ReplayAction action;
    action.yield = SplitYield(line, text);
    // The yield has already been cut off, so "hiscore:Ann@3" gives the name "Ann" at yield 3. The
    // prefixes are 8 ("hiscore:") and 11 ("difficulty:") characters long.
    if (text == "hiscore-close") {
        action.kind = ReplayAction::HighScoreClose;
    } else if (StartsWith(text, "hiscore:")) {
        action.kind = ReplayAction::HighScoreOk;
        action.name = Unescape(line, text.substr(8));
        const std::string problem = PlayerNameProblem(action.name);
        if (!problem.empty()) Fail(line, problem + ": ", text.substr(8));
    } else if (text == "difficulty-cancel") {
        action.kind = ReplayAction::DifficultyCancel;
    } else if (StartsWith(text, "difficulty:")) {
        action.kind = ReplayAction::DifficultyOk;
        action.value = ParseInt(line, text.substr(11));
        if (action.value < 1 || action.value > 5) Fail(line, "the difficulty is 1 to 5: ", text.substr(11));
    } else {
        Fail(line, "unknown dialog press: ", text);
    }
    return action;
}

FileRead ParseRead(int line, std::string_view text) {
    // The first colon splits the path from the content. Written paths have their colons escaped,
    // so the split falls after the path.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) Fail(line, "read takes path:content");
    FileRead read;
    read.path = UnescapePath(line, text.substr(0, colon));
    const std::string_view content = text.substr(colon + 1);
    // A leading '!' marks a failed read, as "!N" or "!N:text". The number goes through
    // FromLinuxErrno, and the text is unescaped.
    if (!content.empty() && content[0] == '!') {
        const size_t words = content.find(':');
        // With no second colon, everything after the '!' is the number. Otherwise only the
        // characters between the '!' and that colon are.
        const int linuxError = ParseInt(line, content.substr(1, words == std::string_view::npos ? words : words - 1));
        if (linuxError <= 0) Fail(line, "a failed read gives a system error number above 0");
        read.error = FromLinuxErrno(linuxError);
        if (words != std::string_view::npos)
            read.failure = ShownText(Unescape(line, content.substr(words + 1)), kLongestLine);
    } else {
        read.bytes = ParseHex(line, content);
    }
    return read;
}

void ParseKeys(int line, std::string_view value, std::vector<int>& keys) {
    // Each part must be exactly a table name, so an empty part such as "keys=" fails as an unknown
    // key.
    ForEachPart(line, value, [&](std::string_view key) {
        for (const auto& [keyName, code] : kKeyNames) {
            if (key == keyName) {
                keys.push_back(code);
                return;
            }
        }
        Fail(line, "unknown key: ", key);
    });
}

void ParseMenu(int line, std::string_view value, ReplayStep& step) {
    ForEachPart(line, value, [&](std::string_view item) {
        // Checked before each push, so menu and dialog actions together stay within the cap.
        Count(line, step.actions);
        ReplayAction action;
        action.yield = SplitYield(line, item);
        const std::optional<MenuItem> found = MenuItemByName(std::string(item));
        if (!found) Fail(line, "unknown menu item: ", item);
        action.item = *found;
        step.actions.push_back(action);
    });
}

void ParseJoystick(int line, std::string_view value, ReplayStep& step) {
    // Parts past the third are counted but not parsed, so "1,2,3,4" fails on its count of 4.
    uint32_t parts[3] = {};
    size_t count = 0;
    ForEachPart(line, value, [&](std::string_view part) {
        if (count < 3) parts[count] = ParseReading(line, part);
        ++count;
    });
    if (count != 3) Fail(line, "joy takes x,y,buttons");
    step.joystick = JoystickReading{parts[0], parts[1], parts[2]};
}

InputDevice ParseDevice(int line, std::string_view value) {
    for (const auto& [deviceName, device] : kDeviceNames) {
        if (value == deviceName) return device;
    }
    // Fail never returns, so no value follows.
    Fail(line, "unknown device: ", value);
}

const char* DeviceName(InputDevice device) {
    for (const auto& [deviceName, named] : kDeviceNames) {
        if (named == device) return deviceName;
    }
    // The fallback is reached only for a device that is not in the table.
    return "keyboard";
}

void ParsePassWord(int line, std::string_view word, ReplayStep& step) {
    // The split is at the first '='. EscapeText leaves '=' alone, so a path holding one stays
    // whole in the value.
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos) Fail(line, "expected name=value, found ", word);
    const std::string_view name = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    // Repeat, joy and device overwrite an earlier field of the same name. The other fields append,
    // so "save=a save=b" keeps both, in order.
    if (name == "repeat") {
        step.repeat = ParseInt(line, value);
        if (step.repeat < 1) Fail(line, "repeat must be at least 1");
    } else if (name == "keys") {
        ParseKeys(line, value, step.keys);
    } else if (name == "taps") {
        ParseKeys(line, value, step.taps);
    } else if (name == "joy") {
        ParseJoystick(line, value, step);
    } else if (name == "rnd") {
        ForEachPart(line, value, [&](std::string_view draw) {
            Count(line, step.randoms);
            step.randoms.push_back(ParseRandom(line, draw));
        });
    } else if (name == "menu") {
        ParseMenu(line, value, step);
    } else if (name == "dialog") {
        // A dialog field holds one press. Several presses need several fields, unlike menu items,
        // which share one field.
        Count(line, step.actions);
        step.actions.push_back(ParseDialog(line, value));
    } else if (name == "save") {
        Count(line, step.savePaths);
        step.savePaths.push_back(UnescapePath(line, value));
    } else if (name == "open") {
        Count(line, step.openPaths);
        step.openPaths.push_back(UnescapePath(line, value));
    } else if (name == "answer") {
        if (value != "yes" && value != "no") Fail(line, "answer is yes or no");
        Count(line, step.yesAnswers);
        step.yesAnswers.push_back(value == "yes");
    } else if (name == "exists") {
        // The answer follows the last colon. Written paths have their colons escaped. With no
        // colon the answer is empty and the field fails.
        const size_t colon = value.rfind(':');
        const std::string_view answer = colon == std::string_view::npos ? "" : value.substr(colon + 1);
        if (answer != "0" && answer != "1") Fail(line, "exists takes path:0 or path:1");
        Count(line, step.lookups);
        step.lookups.emplace_back(UnescapePath(line, value.substr(0, colon)), answer == "1");
    } else if (name == "read") {
        Count(line, step.reads);
        step.reads.push_back(ParseRead(line, value));
    } else if (name == "modal") {
        ForEachPart(line, value, [&](std::string_view ms) {
            Count(line, step.modalMs);
            step.modalMs.push_back(ParseInt(line, ms));
            if (step.modalMs.back() < 0) Fail(line, "a modal time is not negative");
        });
    } else if (name == "device") {
        step.device = ParseDevice(line, value);
    } else {
        Fail(line, "unknown pass field: ", name);
    }
}

// '\n' is not a blank because lines are split on it before words are taken.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The next word of `text`, taken off its front; empty at the end.
std::string_view NextWord(std::string_view& text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view word = text.substr(start, end - start);
    // Only the word is removed. Blanks after it stay and are skipped by the next call.
    text = text.substr(end);
    return word;
}

// What is left of `text` after its first word, blanks at either end trimmed.
std::string_view Rest(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

ReplayStep ParseStep(int line, std::string_view words) {
    ReplayStep step;
    step.line = line;
    // The loop stops at the first empty word, which is the end of the line. A pass with no fields
    // keeps the defaults of ReplayStep.
    for (std::string_view word = NextWord(words); !word.empty(); word = NextWord(words)) {
        ParsePassWord(line, word, step);
    }
    return step;
}

void ParseDirective(int line, std::string_view directive, std::string_view words, ReplayScript& script) {
    if (directive == "version") {
        const std::string_view number = NextWord(words);
        if (number.empty()) Fail(line, "version takes a number");
        script.version = ParseInt(line, number);
        // Only the exact version this game writes is read. No older or newer format is accepted.
        if (script.version != kRecordingVersion) {
            Fail(line, "unknown recording version " + std::to_string(script.version) + " (this game reads version " +
                           std::to_string(kRecordingVersion) + ")");
        }
    } else if (directive == "game") {
        script.game = Unescape(line, NextWord(words));  // written escaped, as every text
    } else if (directive == "checks") {
        // emplace makes `checks` present even when the line names nothing, so Prepare then clears
        // every toggle. With no checks line, Prepare leaves the marks as they are. Empty parts are
        // skipped because a recording with no marks writes "checks " with nothing after it.
        script.checks.emplace();
        ForEachPart(line, NextWord(words), [&](std::string_view name) {
            if (name.empty()) return;
            const std::optional<MenuItem> item = MenuItemByName(std::string(name));
            if (!item) Fail(line, "unknown menu item: ", name);
            script.checks->push_back(*item);
        });
    } else if (directive == "setting") {
        const std::string_view key = NextWord(words);
        if (key.empty()) Fail(line, "setting takes section/key and a value");
        // The size of the map is the cap. A key given again overwrites its value without growing
        // the map.
        if (script.settings.size() >= kMostPerPass) Fail(line, "too many settings");
        // An empty value is written as nothing.
        script.settings[Unescape(line, key)] = Unescape(line, NextWord(words));
    } else if (directive == "hiscore") {
        const std::string_view score = NextWord(words);
        if (score.empty()) Fail(line, "hiscore takes a score and a name");
        // hiscore.dat keeps the score in 16 bits: a larger one would come back another.
        const int value = ParseInt(line, score);
        // For example, 40000 is refused here rather than stored as another value.
        if (value < INT16_MIN || value > INT16_MAX) Fail(line, "a high score fits in 16 bits: ", score);
        script.highScore = static_cast<int16_t>(value);
        // The name is the rest of the line with its ends trimmed, unescaped.
        script.highScoreName = Unescape(line, Rest(words));
    } else if (directive == "startup") {
        script.startup = ParseStep(line, words);
        // The recorder never writes a repeat on start-up, so any "repeat=" other than 1 is
        // refused.
        if (script.startup.repeat != 1) Fail(line, "start-up happens once");
    } else if (directive == "pass") {
        // Checked now, kept as its text: a long recording takes little more
        // memory than its file.
        ParseStep(line, words);
        // The parsed step is thrown away. Only the trimmed field text and its line number are
        // kept, and ReplaySteps::operator[] parses them again on each access.
        script.steps.AppendText(line, Rest(words));
    } else {
        Fail(line, "unknown directive: ", directive);
    }
}

std::string JoinCommas(const std::vector<std::string>& parts) {
    std::string joined;
    // A comma goes before each part once `joined` is not empty, so there is no trailing comma.
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
    return joined;
}

std::string FormatRandom(float value) {
    char text[32];
    // "%.9g" gives nine significant digits, enough for a float to read back as the same value.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string FormatAction(const ReplayAction& action) {
    std::string text;
    switch (action.kind) {
        case ReplayAction::Menu: text = MenuItemName(action.item); break;
        case ReplayAction::HighScoreOk: text = "hiscore:" + EscapeText(action.name); break;
        case ReplayAction::HighScoreClose: text = "hiscore-close"; break;
        case ReplayAction::DifficultyOk: text = "difficulty:" + std::to_string(action.value); break;
        case ReplayAction::DifficultyCancel: text = "difficulty-cancel"; break;
    }
    // Yield 1 is written bare, which SplitYield reads back as 1.
    return action.yield == 1 ? text : text + "@" + std::to_string(action.yield);
}

std::string FormatRead(const FileRead& read) {
    std::string text = EscapeText(read.path) + ":";
    // A nonzero error marks a failed read. Its number is written in Linux numbering so recordings
    // read the same on every platform. The failure text is added only when there is one.
    if (read.error != 0) {
        text += "!" + std::to_string(ToLinuxErrno(read.error));
        return read.failure.empty() ? text : text + ":" + EscapeText(read.failure);
    }
    for (uint8_t byte : read.bytes) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 15];
    }
    return text;
}

// Consecutive menu commands share one field; a dialog press has its own.
void FormatActions(const std::vector<ReplayAction>& actions, std::string& line) {
    // Menu actions in a row are gathered into one field. A dialog press flushes them first, so
    // order is kept. For example, menu A, menu B, a dialog press, menu C gives " menu=A,B dialog=…
    // menu=C". ParseMenu appends in field order, so the order reads back the same.
    std::vector<std::string> menus;
    auto flushMenus = [&] {
        if (!menus.empty()) line += " menu=" + JoinCommas(menus);
        menus.clear();
    };
    for (const ReplayAction& action : actions) {
        if (action.kind == ReplayAction::Menu) {
            menus.push_back(FormatAction(action));
        } else {
            flushMenus();
            line += " dialog=" + FormatAction(action);
        }
    }
    flushMenus();
}

}  // namespace

// A recording names the game's commands by the menu table's names; the
// window's own items never reach the game, so no recording holds them.
std::optional<MenuItem> MenuItemByName(const std::string& name) {
    // Only rows that are items and owned by the game match. Window items never match.
    for (const MenuRow& row : kMenuTable) {
        if (row.isItem() && row.owner == MenuOwner::Game && row.name == name) return row.item;
    }
    return std::nullopt;
}

std::string MenuItemName(MenuItem item) {
    const MenuRow& row = MenuRowOf(item);
    // Items the game does not own are written as "?", which MenuItemByName refuses on reading.
    return row.owner == MenuOwner::Game ? std::string(row.name) : "?";
}

std::string KeyName(int virtualKey) {
    for (const auto& [keyName, code] : kKeyNames) {
        if (code == virtualKey) return keyName;
    }
    return "?";
}

std::string EscapeText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Blanks, control and non-ASCII bytes, and the characters the format uses as separators
        // are escaped. '#' is escaped because the parser cuts comments at the first '#'. For
        // example, "a b" becomes "a%20b".
        const bool special = byte <= ' ' || byte >= 0x7F || c == '%' || c == '#' || c == ',' || c == ':' || c == '@';
        if (special) {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

ReplayScript ParseReplayScript(std::string_view text) {
    ReplayScript script;
    // Never more steps than lines, nor more of their text than the file's.
    size_t lines = 1;
    // There is one more line than there are newlines. This count and the file's size bound the
    // storage the steps can need.
    for (char c : text) lines += c == '\n';
    script.steps.reserve(lines, text.size());
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        ++lineNumber;
        const size_t end = text.find('\n', start);
        // The recorder ends every line it writes; one without its end was cut short.
        if (end == std::string_view::npos && script.version != 0) break;
        std::string_view raw = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        // The length is checked on the raw line, comment included.
        if (raw.size() > kLongestLine) {
            Fail(lineNumber, "a line of " + std::to_string(raw.size()) + " bytes is longer than any pass");
        }
        // Everything from the first '#' is a comment. Written data escapes '#', so the cut never
        // falls inside data.
        std::string_view content = raw.substr(0, raw.find('#'));
        const std::string_view directive = NextWord(content);
        if (directive.empty()) continue;
        ParseDirective(lineNumber, directive, content, script);
    }
    return script;
}

ReplayStep ParseReplayStepText(int line, std::string_view fields) { return ParseStep(line, fields); }

ReplayStep ReplaySteps::operator[](size_t index) const {
    const size_t start = index == 0 ? 0 : ends_[index - 1];
    // Step 0 starts at byte 0 and every other step at the end of the one before. With `ends_` of
    // {10, 25}, step 1 is bytes 10 to 25. Each call parses the text again and returns a new step,
    // keeping the recorded line number for its errors.
    return ParseStep(static_cast<int>(lines_[index]), std::string_view(text_).substr(start, ends_[index] - start));
}

void ReplaySteps::push_back(const ReplayStep& step) {
    // An empty directive leaves a leading space, which Rest trims, so a step added here is stored
    // as the same text a parsed "pass" line keeps.
    const std::string line = FormatReplayStep(step, "");
    AppendText(step.line, Rest(line));
}

void ReplaySteps::reserve(size_t steps, size_t textBytes) {
    ends_.reserve(steps);
    lines_.reserve(steps);
    text_.reserve(textBytes);
}

void ReplaySteps::AppendText(int line, std::string_view fields) {
    text_.append(fields);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
    lines_.push_back(static_cast<uint32_t>(line));
}

std::string FormatReplayStep(const ReplayStep& step, const char* directive) {
    std::string line = directive;
    // A repeat of 1 is the default and is not written.
    if (step.repeat != 1) line += " repeat=" + std::to_string(step.repeat);
    for (const auto& [field, keys] : {std::pair{" keys=", &step.keys}, std::pair{" taps=", &step.taps}}) {
        if (keys->empty()) continue;
        std::vector<std::string> names;
        for (int key : *keys) names.push_back(KeyName(key));
        line += field + JoinCommas(names);
    }
    if (step.joystick) {
        line += " joy=" + std::to_string(step.joystick->x) + "," + std::to_string(step.joystick->y) + "," +
                std::to_string(step.joystick->buttons);
    }
    if (!step.randoms.empty()) {
        std::vector<std::string> draws;
        for (float draw : step.randoms) draws.push_back(FormatRandom(draw));
        line += " rnd=" + JoinCommas(draws);
    }
    for (const std::string& path : step.savePaths) line += " save=" + EscapeText(path);
    for (const std::string& path : step.openPaths) line += " open=" + EscapeText(path);
    for (bool yes : step.yesAnswers) line += yes ? " answer=yes" : " answer=no";
    for (const auto& [path, found] : step.lookups) line += " exists=" + EscapeText(path) + (found ? ":1" : ":0");
    for (const FileRead& read : step.reads) line += " read=" + FormatRead(read);
    if (!step.modalMs.empty()) {
        std::vector<std::string> times;
        for (int ms : step.modalMs) times.push_back(std::to_string(ms));
        line += " modal=" + JoinCommas(times);
    }
    // The keyboard is the default device and is not written.
    if (step.device != InputDevice::Keyboard) line += std::string(" device=") + DeviceName(step.device);
    // Actions come last and keep their order among themselves.
    FormatActions(step.actions, line);
    return line;
}

std::string FormatSettingLine(const std::string& sectionKey, const std::string& value) {
    return "setting " + EscapeText(sectionKey) + " " + EscapeText(value);
}

std::string FormatChecksLine(const std::vector<MenuItem>& checked) {
    std::vector<std::string> names;
    for (MenuItem item : checked) names.push_back(MenuItemName(item));
    // With nothing checked this writes "checks " alone, which the parser reads as one empty part
    // and skips.
    return "checks " + JoinCommas(names);
}
