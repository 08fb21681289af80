// SPDX-License-Identifier: GPL-2.0-or-later
// The pad's presses around the game: menu commands, the option's first press,
// the boxes' keys, and the name box's letter picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys/name_picker.h"
#include "platform/keys/pad_commands.h"

namespace {

// A window that writes down what the pad asked of it.
struct Targets : PadTargets {
    bool on = false;
    bool box = false;
    std::vector<std::string> done;
    bool joystickOn() const override { return on; }
    void menuCommand(MenuItem item) override {
        if (item == MenuItem::Joystick) on = !on;
        done.push_back(item == MenuItem::Joystick  ? "Joystick"
                       : item == MenuItem::NewGame ? "NewGame"
                       : item == MenuItem::Pause   ? "Pause"
                                                   : "other");
    }
    bool boxHasPad() const override { return box; }
    void boxKey(PadKey key) override { done.push_back("key" + std::to_string(static_cast<int>(key))); }
    void openMenuBar() override { done.push_back("menu"); }
    void tell(const std::string&) override { done.push_back("told"); }
};

// Watched from the start of the session, with nothing pressed.
struct Pad {
    Pad() { Read({}); }
    PadCommands commands;
    Targets to;
    int64_t now = 0;
    bool used = false;  // what the last reading said of the player's use
    void Read(PadButtons buttons, int64_t afterMs = 25) {
        now += afterMs;
        used = commands.read(buttons, now, to);
    }
    void Press(PadButtons buttons) {
        Read(buttons);
        Read({});
    }
};

PadButtons Start() { return {.start = true}; }
PadButtons Back() { return {.back = true}; }
PadButtons A() { return {.a = true}; }

using Done = std::vector<std::string>;

TEST(PadCommands, TheFirstPressTurnsThePadOnSaysSoOnceAndActs) {
    Pad pad;
    pad.Press(Start());
    EXPECT_EQ(pad.to.done, (Done{"Joystick", "told", "NewGame"}));
    pad.to.done.clear();
    pad.Press(Start());
    EXPECT_EQ(pad.to.done, Done{"NewGame"});
}

// A stick or trigger resting off its middle, or a button already down when
// the game first looks, is no press of the player's.
TEST(PadCommands, OnlyAButtonPressedWhileWatchedTurnsThePadOn) {
    PadCommands commands;
    Targets to;
    commands.read({.a = true}, 0, to);  // held as the game starts
    EXPECT_TRUE(to.done.empty());
    Pad pad;
    pad.Read({.left = true});
    pad.Read({.left = true});
    pad.Read({.up = true, .left = true});
    EXPECT_TRUE(pad.to.done.empty());
    EXPECT_FALSE(pad.to.on);
    pad.Read({.b = true});
    EXPECT_TRUE(pad.to.on);
}

TEST(PadCommands, AfterThePlayerTurnsItOffPressesLeaveItOff) {
    Pad pad;
    pad.to.on = true;  // kept on from the last run
    pad.Press(A());
    pad.to.on = false;  // F4
    pad.Press(Start());
    pad.Press(A());
    EXPECT_TRUE(pad.to.done.empty());
    EXPECT_FALSE(pad.to.on);
    pad.to.on = true;  // F4 again: the pad is back
    pad.Press(Start());
    EXPECT_EQ(pad.to.done, Done{"NewGame"});
}

// The texts that name a control follow the pad from the player's first
// press or push on; a held button, a resting stick or a pad the player turned
// off is no use of it.
TEST(PadCommands, AReadingSaysWhenThePlayerUsedThePad) {
    PadCommands commands;
    Targets to;
    EXPECT_FALSE(commands.read({.a = true, .left = true}, 0, to)) << "held as the game starts";
    EXPECT_FALSE(commands.read({.a = true, .left = true}, 25, to));
    struct Reading {
        PadButtons buttons;
        bool used;
    };
    const Reading readings[] = {
        {{}, false},
        {{.left = true}, true},
        {{.left = true}, false},
        {{.start = true}, true},
        {{}, false},
        {{.down = true}, true},
        {{}, false},
        {{.other = true}, true},
    };
    Pad pad;
    for (const Reading& reading : readings) {
        pad.Read(reading.buttons);
        EXPECT_EQ(pad.used, reading.used) << "reading " << &reading - readings;
    }
    pad.to.on = false;  // F4
    pad.Read({.start = true});
    EXPECT_FALSE(pad.used) << "turned off by the player";
}

TEST(PadCommands, BackTappedPausesAndHeldOpensTheMenuBar) {
    Pad pad;
    pad.to.on = true;
    pad.Press(Back());
    EXPECT_EQ(pad.to.done, Done{"Pause"});
    pad.to.done.clear();
    pad.Read(Back());
    pad.Read(Back(), PadCommands::kBackHoldMs);
    pad.Read(Back());
    pad.Read({});
    EXPECT_EQ(pad.to.done, Done{"menu"}) << "held: the menu bar once, and no pause";
    pad.to.done.clear();
    pad.Press({.guide = true});
    EXPECT_EQ(pad.to.done, Done{"menu"});
}

// In a box every button is the box's: A, B, the d-pad repeating while held;
// Start and Back do nothing there, and the first press answers the box
// without touching the option.
TEST(PadCommands, ABoxTakesThePressesAndTheDpadRepeats) {
    Pad pad;
    pad.to.box = true;
    pad.Press(A());
    pad.Press({.b = true});
    pad.Press(Start());
    EXPECT_EQ(pad.to.done, (Done{"key0", "key1"}));
    EXPECT_FALSE(pad.to.on);
    pad.to.done.clear();
    pad.Read({.down = true});
    pad.Read({.down = true}, PadCommands::kRepeatDelayMs - 30);  // not yet
    pad.Read({.down = true}, 30);
    pad.Read({.down = true}, PadCommands::kRepeatEveryMs);
    EXPECT_EQ(pad.to.done, (Done{"key3", "key3", "key3"}));
}

// A in the open menu chooses Exit Game, whose question runs its own event
// loop, and that loop reads the pad again while the A still is down: the
// question must wait for a press of its own.
TEST(PadCommands, ABoxOpenedByAPressDoesNotTakeThatPress) {
    struct OpeningABox : Targets {
        PadCommands* commands = nullptr;
        int64_t nowMs = 0;
        void boxKey(PadKey key) override {
            Targets::boxKey(key);
            if (done.size() > 1) return;
            done.push_back("question");
            commands->read(A(), nowMs + 25, *this);  // the question's loop, A still down
            commands->read({}, nowMs + 50, *this);
            commands->read({.b = true}, nowMs + 75, *this);
        }
    };
    PadCommands commands;
    OpeningABox to;
    to.commands = &commands;
    to.box = true;
    commands.read({}, 0, to);
    to.nowMs = 25;
    commands.read(A(), 25, to);
    commands.read({}, 125, to);
    EXPECT_EQ(to.done, (Done{"key0", "question", "key1"}));
}

TEST(NamePicker, RunsThroughLettersSpaceDigitsThenTheRest) {
    const std::u32string& order = PickerOrder();
    EXPECT_EQ(order.substr(0, 37), U"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    EXPECT_EQ(order[37], U'!');
    EXPECT_EQ(order.back(), U'\u00FF');
    EXPECT_EQ(order.size(), 95u + 96u) << "every character a name may hold, once";
}

TEST(NamePicker, StepsEditTheNameAtItsPlace) {
    struct Row {
        NamePick before;
        PadKey key;
        NamePick after;
    };
    const Row rows[] = {
        {{"", 0}, PadKey::Up, {"A", 0}},
        {{"", 0}, PadKey::Down, {"\xC3\xBF", 0}},  // back from a new place: the order's end
        {{"A", 0}, PadKey::Up, {"B", 0}},
        {{"Z", 0}, PadKey::Up, {" ", 0}},
        {{"A", 0}, PadKey::Down, {"\xC3\xBF", 0}},
        {{"AB", 1}, PadKey::Up, {"AC", 1}},
        {{"AB", 0}, PadKey::Right, {"AB", 1}},
        {{"AB", 2}, PadKey::Right, {"AB", 2}},  // one past the end at most
        {{"AB", 0}, PadKey::Left, {"AB", 0}},
        {{"ABCDEFGHIJ", 9}, PadKey::Right, {"ABCDEFGHIJ", 9}},
        {{"AB", 2}, PadKey::Up, {"ABA", 2}},
        {{"\xC3\xA9", 0}, PadKey::Up, {"\xC3\xAA", 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before.name + " at " + std::to_string(row.before.place));
        const NamePick after = PickStep(row.before, row.key);
        EXPECT_EQ(after.name, row.after.name);
        EXPECT_EQ(after.place, row.after.place);
    }
}

}  // namespace
