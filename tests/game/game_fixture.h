// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"

// Names each row of a table test after the row's `name`, in test listings and
// failure reports.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

// Thrown from a yield to stop a game that would otherwise run for ever.
struct StopTest {};

// The game on the stand-in platform, with every picture present.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fp.addGamePictures();
        fp.window.setEventHandler(&form);
    }

    RecordingBackBuffer& Buffer() { return *fp.graphics.backBuffer; }

    // The state start-up leaves, before the logo animation.
    void Boot() { form.StartUp(); }

    void Passes(int count) {
        for (int i = 0; i < count; ++i) form.MainLoopPass();
    }

    // Runs passes until `done` holds; the number of passes run, or -1.
    int PassesUntil(int maxPasses, const std::function<bool()>& done) {
        for (int pass = 1; pass <= maxPasses; ++pass) {
            form.MainLoopPass();
            if (done()) return pass;
        }
        return -1;
    }

    void Hold(int key) { fp.keyboard.press(key); }
    void Release(int key) { fp.keyboard.release(key); }

    // New Game as the player chooses it, from the menu.
    void NewGame() { fp.window.click(MenuItem::NewGame); }

    // New Game, the faller in row `row`, and the five introduction passes.
    void StartJump(int row = 0) {
        NewGame();
        form.MenuCursor = static_cast<int16_t>(row);
        fp.keyboard.tap(vbKeySpace);
        form.MainLoopPass();
        while (form.GameState == StateIntro) form.MainLoopPass();
    }

    // Frames of the jump until `done` holds; the count, or -1.
    int FramesUntil(int maxFrames, const std::function<bool()>& done) { return PassesUntil(maxFrames, done); }

    FakePlatform fp;
    frmMain form{fp.platform};
};
