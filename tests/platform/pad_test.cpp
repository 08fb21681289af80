// SPDX-License-Identifier: GPL-2.0-or-later
// The real SDL joystick layer, driven by SDL's virtual joysticks, with the game
// reading it: what a player's pad does in a jump.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/sdl_joystick.h"
#include "tests/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The devices a test can plug in.
enum class Device {
    Pad,      // a pad SDL knows: d-pad as buttons, left stick on axes 0 and 1
    Raw,      // a device SDL has no mapping for: 2 axes, a hat, 12 buttons
    FilePad,  // a pad known only from the player's mapping file: d-pad on a hat,
              // left stick on axes 2 and 3, triggers on axes 0 and 1
};

// Button numbers of Device::Pad, in SDL's order of a pad's buttons.
enum PadButton { A = 0, B = 1, X = 2, Y = 3, Back = 4, Start = 6, LeftShoulder = 9 };
enum PadDpad { DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14 };

struct Input {
    enum Kind { Axis, Hat, Button } kind;
    int index;
    int value;
};
Input Axis(int index, int value) { return {Input::Axis, index, value}; }
Input Hat(int value) { return {Input::Hat, 0, value}; }
Input Button(int index) { return {Input::Button, index, 1}; }

// The game in a jump on the stand-in platform, reading joystick 0 through SDL.
struct PadGame {
    PadGame() {
        fp.addGamePictures();
        form.StartUp();
        fp.window.setEventHandler(&form);
        fp.window.click(MenuItem::NewGame);
        fp.keyboard.tap(vbKeySpace);
        form.MainLoopPass();
        while (form.GameState == StateIntro) form.MainLoopPass();
        form.WindDirection = "";
        fp.window.setChecked(MenuItem::Joystick, true);
    }

    // The keys one jump pass responded to, in the order the game polls them;
    // the jump is then put back as it was.
    std::string KeysSeen() {
        const int16_t x = form.ScrollX, y = form.ScrollY, width = form.MapWidth, height = form.MapHeight;
        form.MainLoopPass();
        std::string keys;
        auto add = [&](bool seen, const char* key) {
            if (seen) keys += keys.empty() ? key : std::string(" ") + key;
        };
        add(form.ChuteOpen == True, "Space");
        add(form.ScrollX < x, "Right");
        add(form.ScrollY < y, "Down");
        add(form.ScrollX > x, "Left");
        add(form.ScrollY > y, "Up");
        form.ScrollX = x;
        form.ScrollY = y;
        form.MapWidth = width;
        form.MapHeight = height;
        form.ChuteOpen = False;
        return keys;
    }

    FakePlatform fp;
    SdlJoystick joystick{fp.log};
    Platform platform = fp.platform.with({.joystick = &joystick});
    frmMain form{platform};
};

class PadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player's real mapping file plays no part.
        ::setenv("XDG_CONFIG_HOME", configHome_.string().c_str(), 1);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        started_ = true;
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is connected";
    }

    void TearDown() override {
        while (!plugged_.empty()) Unplug(plugged_.begin()->first);
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Plugs a device in at rest; the number that names it to Set and Unplug.
    int Plug(Device kind) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        switch (kind) {
            case Device::Pad:
                desc = Describe(desc, "Test Pad", 0x1234, 6, 15, 0);
                desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
                break;
            case Device::Raw: desc = Describe(desc, "Test Stick", 0x2345, 2, 12, 1); break;
            case Device::FilePad: desc = Describe(desc, "Test File Pad", 0x3456, 4, 4, 1); break;
        }
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        EXPECT_NE(handle, nullptr) << SDL_GetError();
        const int id = SDL_JoystickInstanceID(handle);
        plugged_[id] = handle;
        if (kind == Device::FilePad) {
            WriteMappingFile(SDL_JoystickGetGUID(handle));
            Set(id, {Axis(0, -32768), Axis(1, -32768)});  // triggers at rest
        }
        return id;
    }

    void Set(int id, const std::vector<Input>& inputs) {
        SDL_Joystick* handle = plugged_.at(id);
        for (const Input& input : inputs) {
            switch (input.kind) {
                case Input::Axis:
                    SDL_JoystickSetVirtualAxis(handle, input.index, static_cast<Sint16>(input.value));
                    break;
                case Input::Hat: SDL_JoystickSetVirtualHat(handle, input.index, static_cast<Uint8>(input.value)); break;
                case Input::Button:
                    SDL_JoystickSetVirtualButton(handle, input.index, static_cast<Uint8>(input.value));
                    break;
            }
        }
    }

    fs::path MappingFile() const { return configHome_ / "skyplunge" / "gamecontrollerdb.txt"; }

    // Every stick centred, every button released.
    void Rest(int id) {
        SDL_Joystick* handle = plugged_.at(id);
        for (int i = 0; i < SDL_JoystickNumAxes(handle); ++i) SDL_JoystickSetVirtualAxis(handle, i, 0);
        for (int i = 0; i < SDL_JoystickNumButtons(handle); ++i) SDL_JoystickSetVirtualButton(handle, i, 0);
        for (int i = 0; i < SDL_JoystickNumHats(handle); ++i) SDL_JoystickSetVirtualHat(handle, i, SDL_HAT_CENTERED);
    }

    void Unplug(int id) {
        SDL_Joystick* handle = plugged_.at(id);
        plugged_.erase(id);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        SDL_JoystickClose(handle);
    }

private:
    static SDL_VirtualJoystickDesc Describe(SDL_VirtualJoystickDesc desc, const char* name, Uint16 product, int axes,
                                            int buttons, int hats) {
        desc.name = name;
        desc.vendor_id = 0x7777;
        desc.product_id = product;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        return desc;
    }

    // The file a player keeps beside the game's settings, in SDL's format.
    void WriteMappingFile(SDL_JoystickGUID guid) {
        char text[64];
        SDL_JoystickGetGUIDString(guid, text, sizeof text);
        fs::create_directories(MappingFile().parent_path());
        std::ofstream(MappingFile())
            << "# a comment line\n"
            << text
            << ",Test File Pad,a:b0,b:b1,x:b2,y:b3,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,"
               "leftx:a2,lefty:a3,lefttrigger:a0,righttrigger:a1,platform:Linux,\n";
    }

    ScratchFolder scratch_{"pad_test"};
    const fs::path configHome_ = scratch_.path();
    bool started_ = false;
    std::map<int, SDL_Joystick*> plugged_;
};

TEST_F(PadTest, PadControllerAndRawJoystickInputsGiveTheGamesKeys) {
    struct Case {
        Device device;
        std::vector<Input> inputs;
        const char* keys;
    };
    const Case cases[] = {
        // A pad SDL knows, through its game-controller layer.
        {Device::Pad, {}, ""},
        {Device::Pad, {Axis(0, 3000), Axis(1, -7000)}, ""},  // a worn stick at rest
        {Device::Pad, {Axis(0, 32767)}, "Right"},            // full deflection
        {Device::Pad, {Axis(1, 32767)}, "Down"},
        {Device::Pad, {Axis(0, -32768), Axis(1, -32768)}, "Left Up"},
        {Device::Pad, {Axis(0, 24000)}, "Right"},  // three quarters of the way
        {Device::Pad, {Axis(0, 16000)}, ""},       // half way steers nothing
        {Device::Pad, {Button(DpadRight)}, "Right"},
        {Device::Pad, {Button(DpadDown), Button(DpadLeft)}, "Down Left"},
        {Device::Pad, {Button(DpadUp)}, "Up"},
        {Device::Pad, {Button(A)}, "Space"},
        {Device::Pad, {Button(B)}, "Space"},
        {Device::Pad, {Button(X), Button(DpadRight)}, "Space Right"},
        {Device::Pad, {Button(Y)}, "Space"},
        {Device::Pad, {Button(Start), Button(Back), Button(LeftShoulder)}, ""},  // not face buttons
        {Device::Pad, {Axis(2, 32767), Axis(3, -32768), Axis(4, 32767)}, ""},    // right stick, trigger
        // A device SDL has no mapping for, as a raw joystick.
        {Device::Raw, {}, ""},
        {Device::Raw, {Axis(0, 32767), Axis(1, -32768)}, "Right Up"},
        {Device::Raw, {Hat(SDL_HAT_RIGHTDOWN)}, "Right Down"},
        {Device::Raw, {Hat(SDL_HAT_LEFT)}, "Left"},
        {Device::Raw, {Button(11)}, "Space"},
        // A pad from the player's mapping file: its triggers rest at one end of
        // axes 0 and 1, which as a raw joystick would steer Left and Up.
        {Device::FilePad, {}, ""},
        {Device::FilePad, {Hat(SDL_HAT_UP)}, "Up"},
        {Device::FilePad, {Axis(2, 32767), Axis(3, 32767)}, "Right Down"},
        {Device::FilePad, {Button(0)}, "Space"},
    };
    for (const Case& c : cases) {
        const int id = Plug(c.device);
        Set(id, c.inputs);
        PadGame game;
        SCOPED_TRACE(testing::Message() << "device " << static_cast<int>(c.device) << ", expected " << c.keys);
        EXPECT_EQ(game.KeysSeen(), c.keys);
        Unplug(id);
    }
}

TEST_F(PadTest, PadReadingsReachTheEndsOfTheRangeAndRestExactlyCentred) {
    struct Case {
        std::vector<Input> inputs;
        uint32_t x, y, buttons;
    };
    const Case cases[] = {
        {{Axis(0, 7000), Axis(1, -7000)}, 32767, 32767, 0},
        {{Axis(0, 32767), Axis(1, 32767)}, 65535, 65535, 0},
        {{Axis(0, -32768), Axis(1, -32768)}, 0, 0, 0},
        {{Button(DpadRight), Button(DpadDown)}, 65535, 65535, 0},
        {{Button(DpadLeft), Button(DpadUp), Axis(0, 32767)}, 0, 0, 0},  // the d-pad wins
        {{Button(A), Button(Y)}, 32767, 32767, 0b1001},
        {{Button(LeftShoulder)}, 32767, 32767, kJoyTabButton},
    };
    const int id = Plug(Device::Pad);
    CapturedLog log;
    SdlJoystick joystick{log};
    for (const Case& c : cases) {
        Rest(id);
        Set(id, c.inputs);
        JOYINFOEX info;
        ASSERT_EQ(joystick.joyGetPosEx(0, info), 0u);
        EXPECT_EQ(info.dwXpos, c.x);
        EXPECT_EQ(info.dwYpos, c.y);
        EXPECT_EQ(info.dwButtons, c.buttons);
    }
}

// The roles the window's commands read: a known pad by its layout, a raw
// joystick's first two buttons as A and B.
TEST_F(PadTest, ButtonsByRoleForTheWindowsCommands) {
    CapturedLog log;
    SdlJoystick joystick{log};
    const int pad = Plug(Device::Pad);
    Set(pad, {Button(Start), Button(B), Button(DpadLeft)});
    const PadButtons known = joystick.readButtons();
    EXPECT_TRUE(known.start && known.b && known.left);
    EXPECT_FALSE(known.a || known.back || known.guide || known.other || known.right);
    Unplug(pad);
    const int raw = Plug(Device::Raw);
    Set(raw, {Button(0), Button(5), Hat(SDL_HAT_UP)});
    const PadButtons unknown = joystick.readButtons();
    EXPECT_TRUE(unknown.a && unknown.other && unknown.up);
    EXPECT_FALSE(unknown.b || unknown.start);
    Unplug(raw);
    EXPECT_FALSE(joystick.readButtons().any());
}

TEST_F(PadTest, PadUnpluggedInAJumpIsCentredAndAPadPluggedInLaterSteers) {
    const int first = Plug(Device::Pad);
    Set(first, {Axis(0, 32767), Button(A)});
    PadGame game;
    EXPECT_EQ(game.KeysSeen(), "Space Right");
    Unplug(first);
    EXPECT_EQ(game.KeysSeen(), "");
    EXPECT_EQ(game.form.JoyInfo.dwXpos, 32767u);
    EXPECT_EQ(game.form.JoyInfo.dwYpos, 32767u);
    EXPECT_EQ(game.form.JoyInfo.dwButtons, 0u);
    const int second = Plug(Device::Raw);
    Set(second, {Hat(SDL_HAT_DOWN)});
    EXPECT_EQ(game.KeysSeen(), "Down");
}

TEST_F(PadTest, PadKeepsControlWhenASecondDeviceIsPluggedIn) {
    const int first = Plug(Device::Raw);
    Set(first, {Axis(0, 32767)});
    PadGame game;
    EXPECT_EQ(game.KeysSeen(), "Right");
    const int second = Plug(Device::Pad);
    Set(second, {Axis(0, -32768), Button(A)});
    EXPECT_EQ(game.KeysSeen(), "Right");
    Unplug(first);
    EXPECT_EQ(game.KeysSeen(), "Space Left") << "the one left takes over";
}

TEST_F(PadTest, PadSdlKnowsIsChosenOverAnUnknownDevice) {
    const int unknown = Plug(Device::Raw);
    Set(unknown, {Axis(0, -32768)});
    const int pad = Plug(Device::Pad);
    Set(pad, {Button(DpadDown)});
    PadGame game;
    EXPECT_EQ(game.KeysSeen(), "Down");
}

TEST_F(PadTest, PadDoesNothingWhileTheJoystickOptionIsOff) {
    const int id = Plug(Device::Pad);
    Set(id, {Axis(0, 32767), Button(A)});
    PadGame game;
    game.fp.window.setChecked(MenuItem::Joystick, false);
    EXPECT_EQ(game.KeysSeen(), "");
    game.fp.window.setChecked(MenuItem::Joystick, true);
    EXPECT_EQ(game.KeysSeen(), "Space Right");
}

// A pipe in place of the mapping file would hold the game at its first
// reading, waiting for a writer.
TEST_F(PadTest, PadMappingFileThatIsNoRegularFileIsSkipped) {
    fs::create_directories(MappingFile().parent_path());
    ASSERT_EQ(::mkfifo(MappingFile().c_str(), 0600), 0);
    const int id = Plug(Device::Pad);
    Set(id, {Button(DpadRight)});
    PadGame game;
    EXPECT_EQ(game.KeysSeen(), "Right");
    ASSERT_EQ(game.fp.log.lines.size(), 1u);
    EXPECT_NE(game.fp.log.lines[0].find(MappingFile().string() + ": it is a named pipe, not a regular file"),
              std::string::npos)
        << game.fp.log.lines[0];
}

}  // namespace
