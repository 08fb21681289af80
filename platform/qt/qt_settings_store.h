#pragma once
#include <QSettings>

#include "platform/files.h"

// The per-user settings of the application named `applicationName`: an INI
// file in the user's configuration folder.
class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(const std::string& applicationName);

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;

private:
    QSettings settings_;
};
