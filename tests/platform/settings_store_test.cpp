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
#include "platform/settings/setting_keys.h"
#include "tests/file_text.h"

namespace {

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

// A change rewrites its own line and adds the keys that are new to their
// section; the player's comments, notes, unknown keys and line ends stay.
TEST_F(IniSettingsTest, AChangeKeepsEveryOtherLineAsItWas) {
    const std::string before =
        "; my settings\r\n[Options]\r\nMusic = True\r\nFavourite=Corvan\r\nnot a setting\r\n\r\n"
        "[Window]\r\nWidth=754\r\n";
    Write(path(), before);
    IniSettingsStore store(files, path());
    EXPECT_EQ(store.GetSetting("Options", "Music", ""), "True");
    saveFlag(store, Setting::Music, false);
    saveNumber(store, Setting::Difficulty, 3);
    saveFlag(store, Setting::UnlockedKhanh, true);
    EXPECT_EQ(Contents(path()),
              "; my settings\r\n[Options]\r\nMusic=False\nFavourite=Corvan\r\nDifficulty=3\nnot a setting\r\n\r\n"
              "[Window]\r\nWidth=754\r\n\n[Bonus]\nKhanh=True\n");
    EXPECT_FALSE(store.readFailure());
}

// An INI the game cannot read is left as it is for the whole run: it may
// hold what the player wants kept. The player hears of it once, at start;
// the choices made meanwhile last until the game ends.
TEST_F(IniSettingsTest, AnUnreadableIniIsNeverRewrittenAndSaysSoOnce) {
    const std::pair<const char*, std::string> rows[] = {
        {"binary junk", std::string("\x7f"
                                    "ELF\x02\x01\x01\0\0[Options]\nMusic=True\n",
                                    30)},
        {"a stray control byte", "[Options]\nMusic=True\x1b[2J\n"},
        {"too large", "; " + std::string(IniSettingsStore::kLargestFile, 'x') + "\n"},
    };
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        Write(path(), text);
        IniSettingsStore store(files, path());
        FakePlatform fp;
        tellSettingsFailures(store, fp.messages, fp.log);
        saveFlag(store, Setting::Music, false);
        saveFlag(store, Setting::UnlockedCorvan, true);
        EXPECT_FALSE(readFlag(store, Setting::Music)) << "the choice holds for this run";
        EXPECT_EQ(Contents(path()), text);
        ASSERT_EQ(fp.messages.shown.size(), 1u);
        EXPECT_NE(fp.messages.shown[0].text.find(path()), std::string::npos) << fp.messages.shown[0].text;
        EXPECT_NE(fp.messages.shown[0].text.find("leaves the file as it is"), std::string::npos);
    }
}

// A file near its size that a change would take past it is refused, with a
// message, and left whole; before, every later start refused the file.
TEST_F(IniSettingsTest, AChangeThatWouldTakeTheFilePastItsSizeIsRefused) {
    const std::string before =
        "[Options]\nMusic=True\n; " + std::string(IniSettingsStore::kLargestFile - 30, 'x') + "\n";
    Write(path(), before);
    IniSettingsStore store(files, path());
    std::vector<std::string> told;
    store.onFailure = [&](const Failure& failure) { told.push_back(failure.description); };
    saveFlag(store, Setting::Music, false);  // the same length: written
    saveNumber(store, Setting::WindowWidth, 1131);
    saveNumber(store, Setting::WindowHeight, 1011);
    EXPECT_EQ(Contents(path()), "[Options]\nMusic=False\n; " + before.substr(23));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("past 64 KiB"), std::string::npos) << told[0];
    EXPECT_EQ(readNumber(store, Setting::WindowWidth), 1131) << "the size holds for this run";
}

// Every key of the table: its default when nothing or nonsense is kept, and
// what is saved reads back; a number outside its range reads as missing.
TEST(SettingsTable, EveryKeyReadsBackWhatIsSavedAndItsDefaultOtherwise) {
    for (const SettingKey* key : Setting::kAll) {
        SCOPED_TRACE(std::string(key->section) + "/" + key->name);
        FakePlatform fp;
        if (key->kind == SettingKind::Flag) {
            EXPECT_EQ(readFlag(fp.settings, *key), key->byDefault != 0);
            saveFlag(fp.settings, *key, key->byDefault == 0);
            EXPECT_EQ(readFlag(fp.settings, *key), key->byDefault == 0);
            fp.settings.SaveSetting(key->section, key->name, "maybe");
            EXPECT_EQ(readFlag(fp.settings, *key), key->byDefault != 0);
            continue;
        }
        EXPECT_EQ(readNumber(fp.settings, *key), std::nullopt);
        for (const int value : {key->least, key->most}) {
            saveNumber(fp.settings, *key, value);
            EXPECT_EQ(readNumber(fp.settings, *key), value);
        }
        for (const int outside : {key->least - 1, key->most + 1}) {
            saveNumber(fp.settings, *key, outside);
            EXPECT_EQ(readNumber(fp.settings, *key), std::nullopt) << outside;
        }
    }
}

TEST(SettingsTable, TextsReadAsFlagsAndNumbersAsTheGameHasAlwaysReadThem) {
    const std::pair<const char*, std::optional<bool>> flags[] = {
        {"True", true}, {" true ", true}, {"FALSE", false}, {"-1", true}, {"2", true},
        {"0", false},   {"0.0", false},   {"yes", {}},      {"", {}},     {"True!", {}},
    };
    for (const auto& [text, flag] : flags) EXPECT_EQ(parseSettingFlag(text), flag) << text;
    const std::pair<const char*, std::optional<int>> numbers[] = {
        {"3", 3}, {" 754 ", 754}, {"-1", -1}, {"3.5", {}}, {"2x", {}}, {"", {}}, {"99999999999", {}},
    };
    for (const auto& [text, number] : numbers) EXPECT_EQ(parseSettingNumber(text), number) << text;
}

}  // namespace
