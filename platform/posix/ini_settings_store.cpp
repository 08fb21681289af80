// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/ini_settings_store.h"

#include <cerrno>

#include "platform/posix/user_folders.h"

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool NeedsQuotes(const std::string& text) {
    if (text.empty()) return false;
    if (text.front() == ' ' || text.back() == ' ') return true;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '"' || c == ',' || c == ';' || c == '=' || c == '\\') return true;
    }
    return false;
}

}  // namespace

std::string IniValueText(const std::string& written) {
    const std::string value = Trimmed(written);
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
    std::string text;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] != '\\' || i + 2 >= value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case '0': text += '\0'; break;
            default: text += value[i]; break;
        }
    }
    return text;
}

std::string IniWrittenValue(const std::string& text) {
    if (!NeedsQuotes(text)) return text;
    std::string written = "\"";
    for (char c : text) {
        switch (c) {
            case '"': written += "\\\""; break;
            case '\\': written += "\\\\"; break;
            case '\n': written += "\\n"; break;
            case '\t': written += "\\t"; break;
            case '\r': written += "\\r"; break;
            case '\0': written += "\\0"; break;
            default: written += c; break;
        }
    }
    return written + "\"";
}

IniSettingsStore::IniSettingsStore(FileSystem& files, std::string path,
                                   std::function<Failure(const std::string&)> makeFolder)
    : files_(files), path_(std::move(path)), makeFolder_(std::move(makeFolder)) {
    if (path_.empty()) return;
    std::vector<uint8_t> bytes;
    Failure failure = files_.readAll(path_, kLargestFile, bytes);
    if (failure.number == ENOENT) return;  // a first run: nothing kept yet
    if (failure) {
        readFailure_ = std::move(failure);
        return;
    }
    Parse(std::string(bytes.begin(), bytes.end()));
}

std::string IniSettingsStore::UserIniPath(const std::string& name) {
    const std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/" + name + ".ini";
}

void IniSettingsStore::Parse(const std::string& text) {
    Section* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            sections_.push_back({line.substr(1, line.size() - 2), {}});
            current = &sections_.back();
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (!current) {
            sections_.push_back({"General", {}});
            current = &sections_.back();
        }
        current->values.emplace_back(Trimmed(line.substr(0, equals)), IniValueText(line.substr(equals + 1)));
    }
}

std::string IniSettingsStore::Format() const {
    std::string text;
    for (const Section& section : sections_) {
        if (section.values.empty()) continue;
        if (!text.empty()) text += "\n";
        text += "[" + section.name + "]\n";
        for (const auto& [key, value] : section.values) text += key + "=" + IniWrittenValue(value) + "\n";
    }
    return text;
}

std::string* IniSettingsStore::Find(const std::string& section, const std::string& key) {
    for (Section& candidate : sections_) {
        if (candidate.name != section) continue;
        for (auto& [name, value] : candidate.values) {
            if (name == key) return &value;
        }
    }
    return nullptr;
}

std::string IniSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
    const std::string* value = Find(section, key);
    return value ? *value : defaultValue;
}

void IniSettingsStore::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    if (std::string* kept = Find(section, key)) {
        *kept = value;
    } else {
        Section* target = nullptr;
        for (Section& candidate : sections_) {
            if (candidate.name == section) target = &candidate;
        }
        if (!target) target = &sections_.emplace_back(Section{section, {}});
        target->values.emplace_back(key, value);
    }
    // A file that could not be read is not written over: it may hold what
    // the player wants kept.
    if (path_.empty() || readFailure_) return;
    Failure failure = makeFolder_ ? makeFolder_(path_.substr(0, path_.rfind('/'))) : Failure{};
    if (failure) {
        failure.description = "cannot write " + path_ + ": " + failure.description;
    } else {
        const std::string text = Format();
        failure = files_.writeAtomic(path_, std::vector<uint8_t>(text.begin(), text.end()));
    }
    if (failure && !writeFailed_) {
        writeFailed_ = true;
        if (onFailure) onFailure(failure);
    }
}
