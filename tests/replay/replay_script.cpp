/*
 * Turns the text of a replay script into a ReplayScript. Each line loses its '#' comment and is
 * split on whitespace, and its first word picks a setting, hiscore or pass directive. Pass lines
 * are cut into name=value words by ParsePassWord, which fills one ReplayStep per line, looking up
 * key and menu names in the two tables and checking numbers with ParseInt and ParseRandom. Every
 * mistake goes through Fail, so parsing stops at the first bad line with its 1-based number in the
 * message.
 */
#include "replay_script.h"

#include <sstream>
#include <stdexcept>

#include "platform/input.h"

namespace {

// Script spelling to menu item; the names need not match the enum, as "Music" gives
// MenuItem::MIDI. MenuItemByName and MenuItemName both walk this table, so an item left out of it
// prints as "?".
const std::pair<const char*, MenuItem> kMenuNames[] = {
    {"NewGame", MenuItem::NewGame},   {"Pause", MenuItem::Pause},         {"Save", MenuItem::Save},
    {"Load", MenuItem::Load},         {"Exit", MenuItem::Exit},           {"Difficulty", MenuItem::Difficulty},
    {"Joystick", MenuItem::Joystick}, {"Music", MenuItem::MIDI},          {"Gradients", MenuItem::Gradients},
    {"Debug", MenuItem::Debug},       {"HowToPlay", MenuItem::HowToPlay}, {"About", MenuItem::About},
};

// Key names a keys= list accepts, mapped to the platform's key codes; matching is exact, so "Left"
// is rejected.
const std::pair<const char*, int> kKeyNames[] = {
    {"space", vbKeySpace}, {"left", vbKeyLeft}, {"right", vbKeyRight},
    {"up", vbKeyUp},       {"down", vbKeyDown}, {"tab", vbKeyTab},
};

// [[noreturn]] lets the parsers below call this as their last statement in a non-void function
// without returning a value.
[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("replay script line " + std::to_string(line) + ": " + what);
}

// Empty input gives no parts and a trailing comma adds none, so "right," is one part; a leading or
// doubled comma yields an empty part, which then fails as an unknown name.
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
        // Base 0 lets stol read C prefixes too: "0x10" gives 16 and "010" gives 8. Trailing text
        // such as "12a" stops it short of the end and fails the check below.
        const long value = std::stol(text, &used, 0);
        if (used != text.size()) Fail(line, "not a number: " + text);
        return static_cast<int>(value);
    } catch (const std::logic_error&) {
        Fail(line, "not a number: " + text);
    }
}

float ParseRandom(int line, const std::string& text) {
    try {
        size_t used = 0;
        const float value = std::stof(text, &used);
        // A draw must lie in [0, 1): "0.6" is kept, while "1", "-0.1" and "0.5x" all fail.
        if (used != text.size() || value < 0.0f || value >= 1.0f) Fail(line, "random draw outside [0, 1): " + text);
        return value;
    } catch (const std::logic_error&) {
        Fail(line, "not a random draw: " + text);
    }
}

ReplayAction ParseDialog(int line, const std::string& text) {
    ReplayAction action;
    if (text == "hiscore-close") {
        action.kind = ReplayAction::HighScoreClose;
    } else if (text.rfind("hiscore:", 0) == 0) {
        action.kind = ReplayAction::HighScoreOk;
        action.name = text.substr(8);
    } else if (text == "difficulty-cancel") {
        action.kind = ReplayAction::DifficultyCancel;
    } else if (text.rfind("difficulty:", 0) == 0) {
        action.kind = ReplayAction::DifficultyOk;
        // 11 is the length of "difficulty:", so "difficulty:3" gives 3.
        action.value = ParseInt(line, text.substr(11));
    } else {
        Fail(line, "unknown dialog press: " + text);
    }
    return action;
}

void ParsePassWord(int line, const std::string& word, ReplayStep& step) {
    // Only the first '=' splits, so a value may itself contain '='.
    const size_t equals = word.find('=');
    if (equals == std::string::npos) Fail(line, "expected name=value, found " + word);
    const std::string name = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    if (name == "repeat") {
        step.repeat = ParseInt(line, value);
        if (step.repeat < 1) Fail(line, "repeat must be at least 1");
    } else if (name == "keys") {
        for (const std::string& key : SplitCommas(value)) {
            bool known = false;
            // The whole table is searched with no early exit, and a key named twice, as in
            // "right,right", is pushed twice.
            for (const auto& [keyName, code] : kKeyNames) {
                if (key == keyName) {
                    step.keys.push_back(code);
                    known = true;
                }
            }
            if (!known) Fail(line, "unknown key: " + key);
        }
    } else if (name == "joy") {
        const std::vector<std::string> parts = SplitCommas(value);
        if (parts.size() != 3) Fail(line, "joy takes x,y,buttons");
        // A second joy= on the same line replaces the first reading.
        step.joystick = JoystickReading{static_cast<uint32_t>(ParseInt(line, parts[0])),
                                        static_cast<uint32_t>(ParseInt(line, parts[1])),
                                        static_cast<uint32_t>(ParseInt(line, parts[2]))};
    } else if (name == "rnd") {
        for (const std::string& draw : SplitCommas(value)) step.randoms.push_back(ParseRandom(line, draw));
    } else if (name == "menu") {
        for (const std::string& item : SplitCommas(value)) {
            // Menu and dialog words append to the same actions list, so their relative order on
            // the line is the order they run in.
            const std::optional<MenuItem> found = MenuItemByName(item);
            if (!found) Fail(line, "unknown menu item: " + item);
            step.actions.push_back({ReplayAction::Menu, *found, "", 0});
        }
    } else if (name == "dialog") {
        step.actions.push_back(ParseDialog(line, value));
    } else if (name == "save") {
        step.savePath = value;
    } else if (name == "open") {
        step.openPath = value;
    } else if (name == "answer") {
        if (value != "yes" && value != "no") Fail(line, "answer is yes or no");
        step.yesAnswers.push_back(value == "yes");
    } else {
        Fail(line, "unknown pass field: " + name);
    }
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

ReplayScript ParseReplayScript(const std::string& text) {
    ReplayScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        // Counted before any skipping, so blank and comment-only lines keep later error numbers in
        // step with the file.
        ++lineNumber;
        // With no '#', find gives npos and substr keeps the whole line.
        const std::string content = raw.substr(0, raw.find('#'));
        std::istringstream words(content);
        std::string directive;
        if (!(words >> directive)) continue;
        if (directive == "setting") {
            std::string key, value;
            // Words after the value are ignored; a later setting with the same key replaces the
            // earlier value.
            if (!(words >> key >> value)) Fail(lineNumber, "setting takes section/key and a value");
            script.settings[key] = value;
        } else if (directive == "hiscore") {
            std::string score;
            if (!(words >> score)) Fail(lineNumber, "hiscore takes a score and a name");
            script.highScore = static_cast<int16_t>(ParseInt(lineNumber, score));
            // Everything after the score, with leading whitespace skipped, is the name, so it may
            // contain spaces; only trailing spaces are trimmed, not tabs.
            std::getline(words >> std::ws, script.highScoreName);
            while (!script.highScoreName.empty() && script.highScoreName.back() == ' ') {
                script.highScoreName.pop_back();
            }
        } else if (directive == "pass") {
            ReplayStep step;
            step.line = lineNumber;
            std::string word;
            while (words >> word) ParsePassWord(lineNumber, word, step);
            script.steps.push_back(std::move(step));
        } else {
            Fail(lineNumber, "unknown directive: " + directive);
        }
    }
    return script;
}
