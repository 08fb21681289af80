// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/setting_keys.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

// Turns the texts a SettingsStore keeps into typed values and back, for the keys in the SettingKey
// table. The read functions ask the store with "" as the fallback, parse that text leniently, and
// then use the key's default (flags) or give nothing (numbers). The save functions write
// "True"/"False" or plain decimal.
std::string trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// True when the whole text is a decimal number (a fraction or an exponent
// too, as a flag written by hand may be); `value` gets it.
bool parseDecimal(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod also accepts words such as "inf" and "nan"; NaN compares unequal to 0, so "nan" reads
    // as true.
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

std::optional<bool> parseSettingFlag(const std::string& text) {
    const std::string word = lower(trimmed(text));
    if (word == "true") return true;
    if (word == "false") return false;
    double number = 0;
    // "0.0" gives false, and "2" or "1e3" give true.
    if (parseDecimal(word, number)) return number != 0;
    return std::nullopt;
}

std::optional<int> parseSettingNumber(const std::string& text) {
    const std::string word = trimmed(text);
    int value = 0;
    const char* end = word.data() + word.size();
    // from_chars refuses a leading '+' and any number outside int, so "+5" and "99999999999" read
    // as nothing, while " 3 " gives 3.
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool readFlag(SettingsStore& store, const SettingKey& key) {
    // A missing key comes back as "", which parses to nothing, so the default is used.
    return parseSettingFlag(store.GetSetting(key.section, key.name, "")).value_or(key.byDefault != 0);
}

std::optional<int> readNumber(SettingsStore& store, const SettingKey& key) {
    const std::optional<int> value = parseSettingNumber(store.GetSetting(key.section, key.name, ""));
    // With Difficulty's range 1 to 5, a stored "7" reads as missing.
    if (!value || *value < key.least || *value > key.most) return std::nullopt;
    return value;
}

void saveFlag(SettingsStore& store, const SettingKey& key, bool on) {
    store.SaveSetting(key.section, key.name, on ? "True" : "False");
}

void saveNumber(SettingsStore& store, const SettingKey& key, int value) {
    store.SaveSetting(key.section, key.name, std::to_string(value));
}
