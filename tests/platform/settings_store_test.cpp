#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/qt/qt_settings_store.h"

namespace {

TEST(SettingsStore, ValuesSurviveInTheUsersIniFileAndMissingKeysGiveTheDefault) {
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    {
        QtSettingsStore store("skyplunge_test");
        EXPECT_EQ(store.GetSetting("Bonus", "Corvan", "False"), "False");
        store.SaveSetting("Bonus", "Corvan", "True");
        EXPECT_EQ(store.GetSetting("Bonus", "Corvan", "False"), "True");
    }
    EXPECT_TRUE(QFileInfo::exists(home.filePath("skyplunge_test.ini")));

    QtSettingsStore reopened("skyplunge_test");
    EXPECT_EQ(reopened.GetSetting("Bonus", "Corvan", "False"), "True");
    EXPECT_EQ(reopened.GetSetting("Bonus", "Khanh", "False"), "False");
    EXPECT_EQ(QtSettingsStore("renamed_copy").GetSetting("Bonus", "Corvan", "False"), "False");
}

}  // namespace
