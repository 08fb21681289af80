// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/ini_text.h"

#include <sstream>

namespace {

// Trims spaces, tabs and carriage returns only; an all-blank text gives "".
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A backslash is doubled, so a value holding a backslash followed by 'n' writes as three
// characters that Unescaped reads back as the same two, not as a line break.
std::string Escaped(const std::string& value) {
    std::string text;
    for (char c : value) {
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else {
            text += c;
        }
    }
    return text;
}

// A backslash before any other character yields that character, so a doubled backslash gives one
// and "\t" gives 't'. A lone backslash at the end is kept.
std::string Unescaped(const std::string& text) {
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            value += text[i];
            continue;
        }
        const char next = text[++i];
        value += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return value;
}

}  // namespace

IniText IniText::Parse(const std::string& text) {
    IniText ini;
    std::istringstream lines(text);
    std::string line;
    std::string section;
    while (std::getline(lines, line)) {
        // getline splits on '\n' only, so a Windows line ending leaves a '\r' that is dropped
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trimmed(line);
        // A heading is taken before any '=' is looked for, so "[a=b]" names a section. Lines
        // before any heading belong to the section "".
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            section = Trimmed(trimmed.substr(1, trimmed.size() - 2));
            continue;
        }
        // The first '=' splits the key from the value, so the value keeps any later '='. A line
        // starting with ';' is skipped even when it holds '='.
        const size_t equals = line.find('=');
        if (equals == std::string::npos || trimmed.empty() || trimmed.front() == ';') continue;
        const std::string key = Trimmed(line.substr(0, equals));
        // A key seen again in the same section replaces the earlier value.
        if (!key.empty()) ini.values_[{section, key}] = Unescaped(Trimmed(line.substr(equals + 1)));
    }
    return ini;
}

std::string IniText::Format() const {
    std::string text;
    std::string section;
    bool first = true;
    // The map orders entries by section, then key, so each section's lines come out together under
    // a single heading, sections sorted. The section "" is written as "[]", which Parse reads back
    // as "".
    for (const auto& [place, value] : values_) {
        if (first || place.first != section) {
            if (!first) text += "\n";
            section = place.first;
            text += "[" + section + "]\n";
            first = false;
        }
        text += place.second + "=" + Escaped(value) + "\n";
    }
    return text;
}

std::string IniText::Get(const std::string& section, const std::string& key, const std::string& defaultValue) const {
    const auto found = values_.find({section, key});
    return found == values_.end() ? defaultValue : found->second;
}

void IniText::Set(const std::string& section, const std::string& key, const std::string& value) {
    // The value is kept raw; Format escapes it.
    values_[{section, key}] = value;
}
