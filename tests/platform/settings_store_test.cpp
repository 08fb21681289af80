// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "platform/fake/fake_platform.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_file_system.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class IniSettingsTest : public ::testing::Test {
protected:
    std::string path(const char* name = "skyplunge.ini") const { return home.filePath(name).toStdString(); }
    QTemporaryDir home;
    PosixFileSystem files{"", ""};
};

TEST_F(IniSettingsTest, ValuesSurviveInTheIniFileAndMissingKeysGiveTheDefault) {
    {
        IniSettingsStore store(files, path());
        EXPECT_EQ(store.GetSetting("Bonus", "Corvan", "False"), "False");
        store.SaveSetting("Bonus", "Corvan", "True");
        store.SaveSetting("Options", "Difficulty", "3");
        EXPECT_EQ(store.GetSetting("Bonus", "Corvan", "False"), "True");
    }
    EXPECT_EQ(Contents(path()), "[Bonus]\nCorvan=True\n\n[Options]\nDifficulty=3\n");
    IniSettingsStore reopened(files, path());
    EXPECT_EQ(reopened.GetSetting("Bonus", "Corvan", "False"), "True");
    EXPECT_EQ(reopened.GetSetting("Bonus", "Khanh", "False"), "False");
}

// The files earlier versions of the game kept read the same, and the game's
// files read back the same in the old reader, odd values included.
TEST_F(IniSettingsTest, TheFileReadsBothWaysWithTheEarlierFormat) {
    {
        QSettings earlier(QString::fromStdString(path("earlier.ini")), QSettings::IniFormat);
        earlier.setValue("Options/Difficulty", "4");
        earlier.setValue("Window/Width", "754");
        earlier.setValue("Bonus/Odd", " a, b; \"c\" ");
    }
    IniSettingsStore store(files, path("earlier.ini"));
    EXPECT_EQ(store.GetSetting("Options", "Difficulty", ""), "4");
    EXPECT_EQ(store.GetSetting("Window", "Width", ""), "754");
    EXPECT_EQ(store.GetSetting("Bonus", "Odd", ""), " a, b; \"c\" ");
    store.SaveSetting("Options", "Music", "False");
    store.SaveSetting("Bonus", "Other", "x=y\\z");

    QSettings later(QString::fromStdString(path("earlier.ini")), QSettings::IniFormat);
    EXPECT_EQ(later.value("Options/Difficulty").toString(), QStringLiteral("4"));
    EXPECT_EQ(later.value("Options/Music").toString(), QStringLiteral("False"));
    EXPECT_EQ(later.value("Bonus/Odd").toString(), QStringLiteral(" a, b; \"c\" "));
    EXPECT_EQ(later.value("Bonus/Other").toString(), QStringLiteral("x=y\\z"));
}

// A full disk, an INI that is a folder, a config folder the player may not
// write: the player hears of it once, with the file and the reason, and the
// game goes on with the choice made.
TEST_F(IniSettingsTest, AFailedWriteIsToldOnceWithTheFileAndTheReason) {
    ASSERT_EQ(::mkdir(path().c_str(), 0755), 0);  // the INI is a folder
    IniSettingsStore store(files, path());
    std::vector<std::string> told;
    store.onFailure = [&](const Failure& failure) { told.push_back(failure.description); };
    EXPECT_TRUE(store.readFailure()) << "a folder is no INI";

    FakePlatform fp;
    IniSettingsStore full(fp.files, "/config/skyplunge.ini");
    full.onFailure = [&](const Failure& failure) { told.push_back(failure.description); };
    fp.files.failWrites["/config/skyplunge.ini"] = ENOSPC;
    full.SaveSetting("Options", "Difficulty", "2");
    full.SaveSetting("Options", "Music", "False");
    EXPECT_EQ(full.GetSetting("Options", "Difficulty", ""), "2") << "the choice holds for this run";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("/config/skyplunge.ini"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("write refused"), std::string::npos) << told[0];
}

}  // namespace
