#include "platform/recording/session_script.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/input.h"
#include "platform/recording/linux_errno.h"

const MenuItem kToggleItems[5] = {MenuItem::Pause, MenuItem::Joystick, MenuItem::MIDI, MenuItem::Gradients,
                                  MenuItem::Debug};

namespace {

const std::pair<const char*, MenuItem> kMenuNames[] = {
    {"NewGame", MenuItem::NewGame},   {"Pause", MenuItem::Pause},         {"Save", MenuItem::Save},
    {"Load", MenuItem::Load},         {"Exit", MenuItem::Exit},           {"Difficulty", MenuItem::Difficulty},
    {"Joystick", MenuItem::Joystick}, {"Music", MenuItem::MIDI},          {"Gradients", MenuItem::Gradients},
    {"Debug", MenuItem::Debug},       {"HowToPlay", MenuItem::HowToPlay}, {"About", MenuItem::About},
};

const std::pair<const char*, int> kKeyNames[] = {
    {"space", vbKeySpace}, {"left", vbKeyLeft}, {"right", vbKeyRight},
    {"up", vbKeyUp},       {"down", vbKeyDown}, {"tab", vbKeyTab},
};

const char kHexDigits[] = "0123456789abcdef";

[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("replay script line " + std::to_string(line) + ": " + what);
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

int ParseInt(int line, const std::string& text) {
    try {
        size_t used = 0;
        const long value = std::stol(text, &used, 0);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) Fail(line, "not a number: " + text);
        return static_cast<int>(value);
    } catch (const std::logic_error&) {
        Fail(line, "not a number: " + text);
    }
}

uint32_t ParseReading(int line, const std::string& text) {
    try {
        size_t used = 0;
        const unsigned long long value = std::stoull(text, &used, 0);
        if (used != text.size() || text[0] == '-' || value > UINT32_MAX) Fail(line, "not a reading: " + text);
        return static_cast<uint32_t>(value);
    } catch (const std::logic_error&) {
        Fail(line, "not a reading: " + text);
    }
}

float ParseRandom(int line, const std::string& text) {
    try {
        size_t used = 0;
        const float value = std::stof(text, &used);
        if (used != text.size() || value < 0.0f || value >= 1.0f) Fail(line, "random draw outside [0, 1): " + text);
        return value;
    } catch (const std::logic_error&) {
        Fail(line, "not a random draw: " + text);
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(int line, const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            plain += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0) Fail(line, "a % must be followed by two hex digits: " + text);
        plain += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return plain;
}

std::vector<uint8_t> ParseHex(int line, const std::string& text) {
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
int SplitYield(int line, std::string& word) {
    const size_t at = word.rfind('@');
    if (at == std::string::npos) return 1;
    const int yield = ParseInt(line, word.substr(at + 1));
    if (yield < 1) Fail(line, "the yield of an action counts from 1");
    word.erase(at);
    return yield;
}

ReplayAction ParseDialog(int line, std::string text) {
    ReplayAction action;
    action.yield = SplitYield(line, text);
    if (text == "hiscore-close") {
        action.kind = ReplayAction::HighScoreClose;
    } else if (text.rfind("hiscore:", 0) == 0) {
        action.kind = ReplayAction::HighScoreOk;
        action.name = Unescape(line, text.substr(8));
    } else if (text == "difficulty-cancel") {
        action.kind = ReplayAction::DifficultyCancel;
    } else if (text.rfind("difficulty:", 0) == 0) {
        action.kind = ReplayAction::DifficultyOk;
        action.value = ParseInt(line, text.substr(11));
    } else {
        Fail(line, "unknown dialog press: " + text);
    }
    return action;
}

FileRead ParseRead(int line, const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) Fail(line, "read takes path:content");
    FileRead read;
    read.path = Unescape(line, text.substr(0, colon));
    const std::string content = text.substr(colon + 1);
    if (!content.empty() && content[0] == '!') {
        const size_t words = content.find(':');
        const int linuxError =
            ParseInt(line, content.substr(1, words == std::string::npos ? std::string::npos : words - 1));
        if (linuxError <= 0) Fail(line, "a failed read gives a system error number above 0");
        read.error = FromLinuxErrno(linuxError);
        if (words != std::string::npos) read.failure = Unescape(line, content.substr(words + 1));
    } else {
        read.bytes = ParseHex(line, content);
    }
    return read;
}

void ParseKeys(int line, const std::string& value, std::vector<int>& keys) {
    for (const std::string& key : SplitCommas(value)) {
        bool known = false;
        for (const auto& [keyName, code] : kKeyNames) {
            if (key == keyName) {
                keys.push_back(code);
                known = true;
            }
        }
        if (!known) Fail(line, "unknown key: " + key);
    }
}

void ParseMenu(int line, const std::string& value, ReplayStep& step) {
    for (std::string item : SplitCommas(value)) {
        ReplayAction action;
        action.yield = SplitYield(line, item);
        const std::optional<MenuItem> found = MenuItemByName(item);
        if (!found) Fail(line, "unknown menu item: " + item);
        action.item = *found;
        step.actions.push_back(action);
    }
}

void ParsePassWord(int line, const std::string& word, ReplayStep& step) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos) Fail(line, "expected name=value, found " + word);
    const std::string name = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    if (name == "repeat") {
        step.repeat = ParseInt(line, value);
        if (step.repeat < 1) Fail(line, "repeat must be at least 1");
    } else if (name == "keys") {
        ParseKeys(line, value, step.keys);
    } else if (name == "taps") {
        ParseKeys(line, value, step.taps);
    } else if (name == "joy") {
        const std::vector<std::string> parts = SplitCommas(value);
        if (parts.size() != 3) Fail(line, "joy takes x,y,buttons");
        step.joystick =
            JoystickReading{ParseReading(line, parts[0]), ParseReading(line, parts[1]), ParseReading(line, parts[2])};
    } else if (name == "rnd") {
        for (const std::string& draw : SplitCommas(value)) step.randoms.push_back(ParseRandom(line, draw));
    } else if (name == "menu") {
        ParseMenu(line, value, step);
    } else if (name == "dialog") {
        step.actions.push_back(ParseDialog(line, value));
    } else if (name == "save") {
        step.savePaths.push_back(Unescape(line, value));
    } else if (name == "open") {
        step.openPaths.push_back(Unescape(line, value));
    } else if (name == "answer") {
        if (value != "yes" && value != "no") Fail(line, "answer is yes or no");
        step.yesAnswers.push_back(value == "yes");
    } else if (name == "exists") {
        const size_t colon = value.rfind(':');
        const std::string answer = colon == std::string::npos ? "" : value.substr(colon + 1);
        if (answer != "0" && answer != "1") Fail(line, "exists takes path:0 or path:1");
        step.lookups.emplace_back(Unescape(line, value.substr(0, colon)), answer == "1");
    } else if (name == "read") {
        step.reads.push_back(ParseRead(line, value));
    } else if (name == "modal") {
        for (const std::string& ms : SplitCommas(value)) {
            step.modalMs.push_back(ParseInt(line, ms));
            if (step.modalMs.back() < 0) Fail(line, "a modal time is not negative");
        }
    } else {
        Fail(line, "unknown pass field: " + name);
    }
}

ReplayStep ParseStep(int line, std::istringstream& words) {
    ReplayStep step;
    step.line = line;
    std::string word;
    while (words >> word) ParsePassWord(line, word, step);
    return step;
}

void ParseDirective(int line, const std::string& directive, std::istringstream& words, ReplayScript& script) {
    if (directive == "version") {
        std::string number;
        if (!(words >> number)) Fail(line, "version takes a number");
        script.version = ParseInt(line, number);
        if (script.version != kRecordingVersion) {
            Fail(line, "unknown recording version " + number + " (this game reads version " +
                           std::to_string(kRecordingVersion) + ")");
        }
    } else if (directive == "game") {
        std::string game;
        words >> game;
        script.game = Unescape(line, game);  // written escaped, as every text
    } else if (directive == "checks") {
        std::string list;
        words >> list;
        script.checks.emplace();
        for (const std::string& name : SplitCommas(list)) {
            const std::optional<MenuItem> item = MenuItemByName(name);
            if (!item) Fail(line, "unknown menu item: " + name);
            script.checks->push_back(*item);
        }
    } else if (directive == "setting") {
        std::string key, value;
        if (!(words >> key)) Fail(line, "setting takes section/key and a value");
        words >> value;  // an empty value is written as nothing
        script.settings[Unescape(line, key)] = Unescape(line, value);
    } else if (directive == "hiscore") {
        std::string score;
        if (!(words >> score)) Fail(line, "hiscore takes a score and a name");
        // hiscore.dat keeps the score in 16 bits: a larger one would come back another.
        const int value = ParseInt(line, score);
        if (value < INT16_MIN || value > INT16_MAX) Fail(line, "a high score fits in 16 bits: " + score);
        script.highScore = static_cast<int16_t>(value);
        std::string name;
        std::getline(words >> std::ws, name);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        script.highScoreName = Unescape(line, name);
    } else if (directive == "startup") {
        script.startup = ParseStep(line, words);
        if (script.startup.repeat != 1) Fail(line, "start-up happens once");
    } else if (directive == "pass") {
        script.steps.push_back(ParseStep(line, words));
    } else {
        Fail(line, "unknown directive: " + directive);
    }
}

std::string JoinCommas(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
    return joined;
}

std::string FormatRandom(float value) {
    char text[32];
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
    return action.yield == 1 ? text : text + "@" + std::to_string(action.yield);
}

std::string FormatRead(const FileRead& read) {
    std::string text = EscapeText(read.path) + ":";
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

std::optional<MenuItem> MenuItemByName(const std::string& name) {
    for (const auto& [itemName, item] : kMenuNames) {
        if (name == itemName) return item;
    }
    return std::nullopt;
}

std::string MenuItemName(MenuItem item) {
    for (const auto& [itemName, known] : kMenuNames) {
        if (known == item) return itemName;
    }
    return "?";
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

ReplayScript ParseReplayScript(const std::string& text) {
    ReplayScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // The recorder ends every line it writes; one without its end was cut short.
        if (lines.eof() && script.version != 0) break;
        const std::string content = raw.substr(0, raw.find('#'));
        std::istringstream words(content);
        std::string directive;
        if (!(words >> directive)) continue;
        ParseDirective(lineNumber, directive, words, script);
    }
    return script;
}

std::string FormatReplayStep(const ReplayStep& step, const char* directive) {
    std::string line = directive;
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
    FormatActions(step.actions, line);
    return line;
}

std::string FormatSettingLine(const std::string& sectionKey, const std::string& value) {
    return "setting " + EscapeText(sectionKey) + " " + EscapeText(value);
}

std::string FormatChecksLine(const std::vector<MenuItem>& checked) {
    std::vector<std::string> names;
    for (MenuItem item : checked) names.push_back(MenuItemName(item));
    return "checks " + JoinCommas(names);
}
