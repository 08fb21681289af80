// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/web/ini_text.h"

// The settings as an INI file among the player's files, read at the first
// question and written whole at every change.
class WebSettingsStore : public SettingsStore {
public:
    static constexpr const char* kPath = "/player/skyplunge.ini";

    WebSettingsStore(FileSystem& files, Log& log) : files_(files), log_(log) {}
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

private:
    IniText& loaded();

    FileSystem& files_;
    Log& log_;
    std::optional<IniText> ini_;
};
