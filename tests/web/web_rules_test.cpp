// SPDX-License-Identifier: GPL-2.0-or-later
// The browser services' own rules, which need no browser: how a pad of the
// Gamepad API becomes the joystick record the desktop gives, which pad
// steers, and the names made from what the player types or uploads.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/keys_help.h"
#include "platform/menu_table.h"
#include "platform/web/file_names.h"
#include "platform/web/gamepad_mapping.h"
#include "platform/web/keys_help_json.h"

namespace {

BrowserPad Pad(bool standard, double x, double y, std::initializer_list<int> pressed = {}) {
    BrowserPad pad;
    pad.connected = true;
    pad.standard = standard;
    pad.axisX = x;
    pad.axisY = y;
    pad.buttons.assign(17, false);
    for (int button : pressed) pad.buttons[static_cast<size_t>(button)] = true;
    return pad;
}

JOYINFOEX Reading(const BrowserPad& pad) {
    JOYINFOEX info;
    FillJoyInfo(PadStateFromBrowser(pad), info);
    return info;
}

TEST(GamepadMapping, ReadsAsTheDesktopsPad) {
    struct Row {
        const char* name;
        BrowserPad pad;
        uint32_t x, y, buttons;
    };
    const Row rows[] = {
        {"at rest", Pad(true, 0.0, 0.0), 32767, 32767, 0},
        {"a worn stick near its middle", Pad(true, 0.2, -0.2), 32767, 32767, 0},
        {"full deflection reaches both ends", Pad(true, 1.0, -1.0), 65535, 0, 0},
        {"the other two ends", Pad(true, -1.0, 1.0), 0, 65535, 0},
        {"d-pad up and right as the stick pushed all the way", Pad(true, 0.0, 0.0, {12, 15}), 65535, 0, 0},
        {"d-pad left and right cancel, the stick decides", Pad(true, 0.9, 0.0, {14, 15}), 62258, 32767, 0},
        {"each face button fires as its own bit", Pad(true, 0.0, 0.0, {0, 3}), 32767, 32767, 0b1001},
        {"menu buttons of a known pad do not fire", Pad(true, 0.0, 0.0, {8, 9, 16}), 32767, 32767, 0},
        {"either shoulder is the Tab button", Pad(true, 0.0, 0.0, {5}), 32767, 32767, kJoyTabButton},
        {"every button of an unknown device fires, none as Tab", Pad(false, 0.0, 0.0, {4, 12}), 32767, 32767, 1},
        {"an unknown device's buttons 12-15 are no d-pad", Pad(false, 0.0, 0.0, {15}), 32767, 32767, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const JOYINFOEX info = Reading(row.pad);
        EXPECT_EQ(info.dwXpos, row.x);
        EXPECT_EQ(info.dwYpos, row.y);
        EXPECT_EQ(info.dwButtons, row.buttons);
    }
}

// The roles the window's commands read: a known pad by its layout, an
// unknown device's first two buttons as A and B.
TEST(GamepadMapping, ButtonsByRole) {
    const PadButtons known = PadButtonsFromBrowser(Pad(true, 0.0, 1.0, {1, 8, 9, 16}));
    EXPECT_TRUE(known.b && known.back && known.start && known.guide && known.down);
    EXPECT_FALSE(known.a || known.other || known.up || known.left || known.right);
    const PadButtons unknown = PadButtonsFromBrowser(Pad(false, -1.0, 0.0, {0, 9}));
    EXPECT_TRUE(unknown.a && unknown.other && unknown.left);
    EXPECT_FALSE(unknown.start || unknown.b);
}

TEST(GamepadMapping, AxesBeyondTheirRangeOrNotANumberStayInTheRecord) {
    EXPECT_EQ(StickFromAxis(1.5), 32767);
    EXPECT_EQ(StickFromAxis(-7.0), -32768);
    EXPECT_EQ(StickFromAxis(std::nan("")), 0);
    EXPECT_EQ(StickFromAxis(0.5), 16384);
    EXPECT_EQ(StickFromAxis(-0.5), -16384);
}

TEST(GamepadMapping, TheFirstPadKeepsControlUntilUnplugged) {
    BrowserPad gone;
    const BrowserPad known = Pad(true, 0, 0);
    const BrowserPad unknown = Pad(false, 0, 0);
    EXPECT_EQ(ChooseSteeringPad(-1, {}), -1);
    EXPECT_EQ(ChooseSteeringPad(-1, {gone, gone}), -1);
    // A pad of a known layout is preferred when nothing steers yet.
    EXPECT_EQ(ChooseSteeringPad(-1, {unknown, known}), 1);
    EXPECT_EQ(ChooseSteeringPad(-1, {gone, unknown}), 1);
    // Once steering, a device keeps control though a known pad arrives.
    EXPECT_EQ(ChooseSteeringPad(0, {unknown, known}), 0);
    // Unplugged: the next one takes over.
    EXPECT_EQ(ChooseSteeringPad(0, {gone, known}), 1);
    EXPECT_EQ(ChooseSteeringPad(3, {known}), 0);
}

TEST(FileNames, WhatThePlayerTypesStaysOneFileName) {
    const std::pair<const char*, const char*> rows[] = {
        {"jump.spg", "jump.spg"},
        {"../../player/hiscore.dat", "hiscore.dat"},
        {"C:\\games\\a.spg", "a.spg"},
        {"..", ""},
        {"folder/", ""},
        {"tab\there.spg", "tab_here.spg"},
        {"Zoë's jump.spg", "Zoë's jump.spg"},
    };
    for (const auto& [typed, kept] : rows) EXPECT_EQ(PlainFileName(typed), kept) << typed;
}

// Only a path inside the page's own site may be fetched for a replay.
TEST(FileNames, AReplayNamesAFileOfTheSiteOnly) {
    const std::pair<const char*, bool> rows[] = {
        {"a.rec", true},
        {"recordings/my jump (2).rec", true},
        {"./a.rec", true},
        {"", false},
        {"http://127.0.0.1:8781/evil.rec", false},
        {"//host/x.rec", false},
        {"data:text/plain,version%201", false},
        {"javascript:alert(1)", false},
        {"../x.rec", false},
        {"a/../../x.rec", false},
        {"a/%2e%2e/x.rec", false},
        {"/rooted.rec", false},
        {"folder/", false},
        {"a\\..\\x.rec", false},
        {"a.rec?x=1", false},
        {"a.rec#top", false},
        {"j\navascript:x", false},
        {"\x1b]0;pwned\x07.rec", false},
        {"zo\xc3\xab.rec", true},
    };
    for (const auto& [name, taken] : rows) EXPECT_EQ(IsSiteFileName(name), taken) << name;
}

TEST(FileNames, ExtensionsAndTuneNames) {
    EXPECT_EQ(FilterExtension("Skyplungers Saved Games (*.spg) |*.spg"), ".spg");
    EXPECT_EQ(FilterExtension("Games|*.spg;*.sav|All|*.*"), ".spg");
    EXPECT_EQ(FilterExtension("All files|*"), "");
    EXPECT_EQ(FilterExtension("no pattern"), "");
    EXPECT_EQ(TuneName("/game/sound/s_plunge.mid"), "s_plunge");
    EXPECT_EQ(TuneName("logo.mid"), "logo");
    EXPECT_EQ(TuneName("/game/sound/end"), "end");
}

// The page's Keys box and the desktop's come from one table: every shortcut
// the menus show is in it, and the page gets every group, its touch
// controls among them, in order.
TEST(KeysHelp, NamesEveryShortcutAndReachesThePageWhole) {
    auto named = [](std::string_view key) {
        for (const KeyHelpGroup& group : kKeyHelp) {
            for (const KeyHelpLine& line : group.lines) {
                if (line.keys.find(key) != std::string_view::npos) return true;
            }
        }
        return false;
    };
    for (const MenuRow& row : kMenuTable) {
        if (row.isItem() && !row.hidden && !row.shortcut.empty()) {
            EXPECT_TRUE(named(row.shortcut)) << row.shortcut;
        }
    }
    const std::string json = KeysHelpJson();
    EXPECT_TRUE(
        json.starts_with("[{\"heading\":\"Choosing a skydiver\",\"lines\":[[\"Up, Down\",\"choose a skydiver\"],"))
        << json.substr(0, 120);
    EXPECT_TRUE(json.ends_with("[\"F2, F3, Tab\",\"new game, pause, the bonus sites\"]]}]")) << json;
    size_t groups = 0;
    for (size_t at = json.find("\"heading\""); at != std::string::npos; at = json.find("\"heading\"", at + 1)) ++groups;
    EXPECT_EQ(groups, std::size(kKeyHelp));
}

}  // namespace
