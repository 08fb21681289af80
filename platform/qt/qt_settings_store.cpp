/*
 * Keeps the game's settings in a per-user INI file through QSettings. Each section and key join as
 * "section/key", and each save is written to the file at once.
 */
#include "platform/qt/qt_settings_store.h"

namespace {

QString settingKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

}  // namespace

QtSettingsStore::QtSettingsStore(const std::string& applicationName)
    : settings_(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(applicationName)) {}

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) {
    const QString name = settingKey(section, key);
    // Checked first, so a stored empty value comes back empty instead of the default.
    if (!settings_.contains(name)) return defaultValue;
    return settings_.value(name).toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    settings_.setValue(settingKey(section, key), QString::fromStdString(value));
    // Written at once rather than when QSettings is destroyed, which a program ended through _Exit
    // never reaches.
    settings_.sync();
}
