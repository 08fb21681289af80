// SPDX-License-Identifier: GPL-2.0-or-later
#include "storage/bonus_flags.h"

#include <cctype>
#include <cstdlib>

namespace {

std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    // A text of only spaces ends with first == last and gives the empty string.
    return text.substr(first, last - first);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// True when the whole text is a decimal number; `value` gets it.
bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod must use up every character: "1e3" reads as 1000, but "2 apples" stops at the space
    // and is not a number.
    return end == text.c_str() + text.size();
}

}  // namespace

// A text that is neither a truth word nor a number counts as false.
bool SettingTextToBoolean(const std::string& text) { return SettingTextAsBoolean(text).value_or(false); }

std::optional<bool> SettingTextAsBoolean(const std::string& text) {
    const std::string word = Lower(Trimmed(text));
    // Trimmed and lowered first, so " TRUE " counts as true.
    if (word == "true") return true;
    if (word == "false") return false;
    double number = 0;
    // For example "0.0" gives false and "-1" gives true, while "yes" gives nothing.
    if (ParseNumber(word, number)) return number != 0;
    return std::nullopt;
}
