// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/window_settings.h"

#include <QString>
#include <optional>

namespace {

const char* const kSection = "Window";
const char* const kOptions = "Options";
const char* const kWholeMultiplesOnly = "WholeMultiplesOnly";

bool isTrue(const std::string& text) {
    return QString::fromStdString(text).trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

std::optional<int> readNumber(SettingsStore& store, const char* key) {
    bool ok = false;
    const int value = QString::fromStdString(store.GetSetting(kSection, key, "")).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool readFlag(SettingsStore& store, const char* key) { return isTrue(store.GetSetting(kSection, key, "False")); }

}  // namespace

WindowSettings loadWindowSettings(SettingsStore& store, QSize firstRun, QSize smallest) {
    WindowSettings settings{firstRun, false};
    const std::optional<int> width = readNumber(store, "Width");
    const std::optional<int> height = readNumber(store, "Height");
    if (width && height) {
        const QSize kept(*width, *height);
        if (kept.width() >= smallest.width() && kept.height() >= smallest.height()) {
            settings.clientSize = kept;
            settings.sizeKept = true;
        }
    }
    settings.fullScreen = readFlag(store, "FullScreen");
    settings.maximized = readFlag(store, "Maximized");
    return settings;
}

void saveClientSize(SettingsStore& store, QSize size) {
    store.SaveSetting(kSection, "Width", std::to_string(size.width()));
    store.SaveSetting(kSection, "Height", std::to_string(size.height()));
}

void saveFullScreen(SettingsStore& store, bool on) { store.SaveSetting(kSection, "FullScreen", on ? "True" : "False"); }

void saveMaximized(SettingsStore& store, bool on) { store.SaveSetting(kSection, "Maximized", on ? "True" : "False"); }

bool loadWholeMultiplesOnly(SettingsStore& store) {
    return isTrue(store.GetSetting(kOptions, kWholeMultiplesOnly, "False"));
}

void saveWholeMultiplesOnly(SettingsStore& store, bool on) {
    store.SaveSetting(kOptions, kWholeMultiplesOnly, on ? "True" : "False");
}
