// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/colours.h"
#include "game/frm_main.h"

namespace {

// Passes that have no sleep of their own last at least this long, spent
// waiting for window events, so the loop never holds a core busy.
constexpr int64_t kMinPassMs = 100;

constexpr int16_t kLogoSize = 89;

}  // namespace

frmMain::frmMain(Platform& platform)
    : platform_(platform), music_(platform.midi, platform.log), dx_(platform, music_) {}

std::string frmMain::ProgramPath(const std::string& name) const { return platform_.files.programDir() + "/" + name; }

void frmMain::PlayTune(const std::string& file) { music_.PlayMidiFile(ProgramPath("sound/" + file)); }

void frmMain::GameLoop() {
    RunStartSequence();
    do {
        MainLoopPass();
    } while (ExitRequested == False);
}

void frmMain::RunStartSequence() {
    BlankScreen(50);
    if (Checked(MenuItem::MIDI)) {
        PlayTune("logo.mid");
        // Made ready while the logo shows, so it starts at once when its time comes.
        music_.PrepareMidiFile(ProgramPath("sound/s_plunge.mid"));
    }
    RunLogoAnimation();
    BlankScreen(50);
    platform_.clock.Sleep(1000);
    music_.StopMidi();
    platform_.clock.Sleep(100);
    if (Checked(MenuItem::MIDI)) PlayTune("s_plunge.mid");
}

void frmMain::RunLogoAnimation() {
    int16_t W = kLogoSize;
    int16_t H = kLogoSize;
    do {
        dx_.ClearPlayfield();
        dx_.DrawImage(195 - W / 2 - 12, 190 - H / 2, W, H, "logo", DDBLT_WAIT, 0);
        dx_.SetForeColor(kWhite);
        if (W == kLogoSize) dx_.DrawText(157, 237, "Software");
        dx_.PresentFrame();
        if (W == kLogoSize && H == kLogoSize) platform_.clock.Sleep(3000);
        --W;
        if (H > 0) --H;
        platform_.clock.Sleep(3);
        platform_.events.yield();
    } while (H > 0);
}

void frmMain::MainLoopPass() {
    if (OnPassBegin) OnPassBegin();
    DeviceInUse = platform_.inputDevices.lastUsed();
    const int64_t passStart = platform_.clock.nowMs();
    highScoreNamedThisPass_ = false;
    platform_.window.setEnabled(MenuItem::Difficulty, false);
    platform_.window.setEnabled(MenuItem::Pause, false);

    // The state is read once: a change made during the pass shows next pass.
    const int16_t state = GameState;
    bool hasOwnSleep = false;
    switch (state) {
        case StateTitle: DrawTitleScreen(); break;
        case StateSelect: DrawSelectScreen(); break;
        case StateIntro:
            DrawIntroScreen();
            hasOwnSleep = true;
            break;
        case StateJump: hasOwnSleep = !JumpStep(); break;
        case StateComplete: DrawCompleteScreen(); break;
        default: break;
    }
    WatchScreenChange();  // the introduction hands over to the jump
    ExpectCourseAhead();
    ExpectJumpAhead();
    dx_.PresentFrame();
    platform_.events.yield();
    if (!hasOwnSleep) WaitOutPass(passStart);
}

void frmMain::WaitOutPass(int64_t passStartMs) {
    const int64_t elapsed = platform_.clock.nowMs() - passStartMs;
    if (elapsed < kMinPassMs) platform_.events.waitEvents(static_cast<int>(kMinPassMs - elapsed));
}

void frmMain::BlankScreen(int16_t MilliSeconds) {
    dx_.ClearPlayfield();
    dx_.PresentFrame();
    platform_.clock.Sleep(MilliSeconds);
}
