// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_settings_store.h"

namespace {

// Far beyond the few lines the game keeps.
constexpr size_t kLargestSettings = 64 * 1024;

}  // namespace

IniText& WebSettingsStore::loaded() {
    if (ini_) return *ini_;
    std::vector<uint8_t> bytes;
    // No file yet is the first run; anything else unreadable starts afresh too, said once.
    if (files_.exists(kPath)) {
        if (Failure failure = files_.readAll(kPath, kLargestSettings, bytes)) {
            log_.write("skyplunge: the settings start afresh: " + failure.description);
        }
    }
    ini_ = IniText::Parse(std::string(bytes.begin(), bytes.end()));
    return *ini_;
}

std::string WebSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
    return loaded().Get(section, key, defaultValue);
}

void WebSettingsStore::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    IniText& ini = loaded();
    ini.Set(section, key, value);
    const std::string text = ini.Format();
    if (Failure failure = files_.writeAtomic(kPath, std::vector<uint8_t>(text.begin(), text.end()))) {
        log_.write("skyplunge: cannot keep the settings: " + failure.description);
    }
}
