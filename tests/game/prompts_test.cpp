// SPDX-License-Identifier: GPL-2.0-or-later
// The texts that tell the player which control to use name the device used
// last, at the keyboard's places; the keyboard's stay word for word.
#include "game_fixture.h"

namespace {

// One row per input device: name identifies the row and device is noted as the one used last; the
// rest are the texts expected on the title, the selection screen in both site modes, the landing
// verdict and the completion screen.
struct DeviceTexts {
    const char* name;
    InputDevice device;
    const char* play;
    const char* pressSpace;
    const char* toBonus;
    const char* toNormal;
    const char* goOn;
};

// Compared with the keyboard row, the pad row puts Start for F2, A for Space and LB or RB for Tab;
// the touch row keeps the keys but says Tap.
const DeviceTexts kDeviceTexts[] = {
    {"keyboard", InputDevice::Keyboard, "Press F2 to play", "PRESS SPACE",
     "Press Tab To Switch To The Bonus Jump Sites", "Press Tab To Switch The Normal Jump Sites",
     "Press Space To Continue..."},
    {"pad", InputDevice::Pad, "Press Start to play", "PRESS A", "Press LB or RB To Switch To The Bonus Jump Sites",
     "Press LB or RB To Switch The Normal Jump Sites", "Press A To Continue..."},
    {"touch", InputDevice::Touch, "Tap F2 to play", "TAP SPACE", "Tap Tab To Switch To The Bonus Jump Sites",
     "Tap Tab To Switch The Normal Jump Sites", "Tap Space To Continue..."},
};

class PromptsTest : public GameFixture, public ::testing::WithParamInterface<DeviceTexts> {
protected:
    // Music is unchecked and the row's device noted before any pass, so the first frame drawn
    // already names that device.
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        fp.window.setChecked(MenuItem::MIDI, false);
        fp.inputDevices.note(GetParam().device);
    }

    // One pass, and the text it drew at (x, y).
    std::string DrawnAt(int x, int y) {
        // Clearing first limits the search to this pass's operations; the first text whose
        // rectangle starts exactly at (x, y) is returned, else "(nothing)", which then shows in a
        // failed expectation.
        Buffer().clear();
        Passes(1);
        for (const DrawOp& op : Buffer().ops) {
            if (op.kind == DrawOp::Text && op.rect.Left == x && op.rect.Top == y) return op.image;
        }
        return "(nothing)";
    }
};

TEST_P(PromptsTest, EachScreenNamesTheDevicesControlWhereTheKeyboardsStands) {
    const DeviceTexts& row = GetParam();
    EXPECT_EQ(DrawnAt(130, 220), row.play) << "title";

    NewGame();
    // The Tab prompt needs BonusOpen; BonusSites picks which of its two texts shows, and it is
    // reset so that the jump uses the normal sites.
    form.BonusOpen = True;
    EXPECT_EQ(DrawnAt(70, 360), row.toBonus) << "selection";
    form.BonusSites = True;
    EXPECT_EQ(DrawnAt(70, 360), row.toNormal) << "selection, bonus sites";
    form.BonusSites = False;

    form.MenuCursor = 0;
    fp.keyboard.tap(vbKeySpace);
    while (form.GameState != StateJump) Passes(1);
    // A shut chute and a 1400 map bring the landing within 100 frames; FramesUntil gives -1
    // otherwise, and the assertion stops the test.
    form.ChuteOpen = False;
    form.MapWidth = form.MapHeight = 1400;
    ASSERT_NE(FramesUntil(100, [&] { return form.Landed == True; }), -1);
    // The verdict prompt is found by its text anywhere in the frame, and then its place is
    // checked.
    const DrawOp* pressSpace = Buffer().findText(row.pressSpace);
    ASSERT_NE(pressSpace, nullptr) << "the verdict";
    EXPECT_EQ(pressSpace->rect.Left, 140);
    EXPECT_EQ(pressSpace->rect.Top, 220);

    // The completion screen is reached by setting the player and the state directly, without
    // playing a session.
    form.Player = form.Faller1;
    form.GameState = StateComplete;
    EXPECT_EQ(DrawnAt(140, 224), row.goOn) << "session completed";
}

INSTANTIATE_TEST_SUITE_P(Devices, PromptsTest, ::testing::ValuesIn(kDeviceTexts), RowName());

// The game asks once a pass: a press of the pad shows on the next frame, and
// a key brings the keyboard's text back.
class DeviceInUseTest : public GameFixture {};

TEST_F(DeviceInUseTest, TheTitleFollowsTheDeviceUsedLastFromPassToPass) {
    Boot();
    const std::pair<InputDevice, const char*> uses[] = {{InputDevice::Keyboard, "Press F2 to play"},
                                                        {InputDevice::Pad, "Press Start to play"},
                                                        {InputDevice::Keyboard, "Press F2 to play"},
                                                        {InputDevice::Touch, "Tap F2 to play"}};
    // Each step notes a device and then draws one pass; clearing the buffer stops text from an
    // earlier pass from matching, and the second keyboard step checks that its text comes back
    // after the pad.
    for (const auto& [device, text] : uses) {
        fp.inputDevices.note(device);
        Buffer().clear();
        Passes(1);
        EXPECT_NE(Buffer().findText(text), nullptr) << text;
    }
}

}  // namespace
