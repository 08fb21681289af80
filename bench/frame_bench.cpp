// SPDX-License-Identifier: GPL-2.0-or-later
// CPU cost of the game's frames with the real drawing surfaces and the real
// pictures, on the stand-in platform for everything else: no pacing waits, no
// sleeps, no window. Run from the build folder (it loads graphics/ beside itself).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>
#include <memory>
#include <vector>

#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/client_area.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_graphics_device.h"
#include "platform/qt/qt_main_window.h"
#include "platform/recording/session_recorder.h"
#include "platform/recording/shared_session.h"

namespace {

// The fake platform, but with the real surfaces and files; `recorded`: every
// input kept in memory for sharing, as the program records every session.
struct BenchGame {
    explicit BenchGame(bool recorded)
        : platform(fp.platform.with({.files = &files, .graphics = &graphics})),
          shared(fp.window, nullptr),
          recorder(recorded ? std::make_unique<SessionRecorder>(platform, shared.stream(), SKYPLUNGE_VERSION)
                            : nullptr),
          form(recorder ? recorder->platform() : platform) {
        if (recorder) form.OnPassBegin = [this] { recorder->BeginPass(); };
        fp.window.setChecked(MenuItem::MIDI, false);
        form.StartUp();
        form.HighScoreName = "Zephyrmann";
    }
    void StartJump() {
        form.mnuNewGame_Click();
        form.Player = form.Faller1;
        form.Player.Width = form.Player.Height = 64;
        form.WindDirection = "";
        form.GameState = StateJump;
    }

    FakePlatform fp;
    PosixFileSystem files;
    QtGraphicsDevice graphics;
    Platform platform;
    SharedSession shared;
    std::unique_ptr<SessionRecorder> recorder;
    frmMain form;
};

BenchGame& Game() {
    static BenchGame game(false);
    return game;
}

void BM_TitlePass(benchmark::State& state) {
    BenchGame& game = Game();
    game.form.GameState = StateTitle;
    for (auto _ : state) game.form.MainLoopPass();
}
BENCHMARK(BM_TitlePass)->Unit(benchmark::kMicrosecond);

void BM_SelectionPass(benchmark::State& state) {
    BenchGame& game = Game();
    game.form.mnuNewGame_Click();
    for (auto _ : state) game.form.MainLoopPass();
}
BENCHMARK(BM_SelectionPass)->Unit(benchmark::kMicrosecond);

void BM_JumpFrameAtStart(benchmark::State& state) {
    BenchGame& game = Game();
    game.StartJump();
    for (auto _ : state) {
        game.form.MapWidth = game.form.MapHeight = 50;
        game.form.MainLoopPass();
    }
}
BENCHMARK(BM_JumpFrameAtStart)->Unit(benchmark::kMicrosecond);

void JumpFramesAtGround(benchmark::State& state, BenchGame& game) {
    game.StartJump();
    for (auto _ : state) {
        // Touching down: the course drawn 1400 x 1400, the faller still large.
        game.form.MapWidth = game.form.MapHeight = 1400;
        game.form.Player.Width = game.form.Player.Height = 63;
        game.form.MainLoopPass();
    }
}

void BM_JumpFrameAtGround(benchmark::State& state) { JumpFramesAtGround(state, Game()); }
BENCHMARK(BM_JumpFrameAtGround)->Unit(benchmark::kMicrosecond);

// The same frame recorded, as every session is for sharing.
void BM_JumpFrameAtGroundRecorded(benchmark::State& state) {
    static BenchGame recorded(true);
    JumpFramesAtGround(state, recorded);
}
BENCHMARK(BM_JumpFrameAtGroundRecorded)->Unit(benchmark::kMicrosecond);

void BM_CopyVisibleWindow(benchmark::State& state) {
    std::vector<uint32_t> from(383 * 381, 0x123456), to(383 * 381);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyVisibleWindow)->Unit(benchmark::kMicrosecond);

QtMainWindow* gWindow = nullptr;

// Presenting at a client size of (width, height): whole multiples are exact
// blocks, other sizes the sharp reduction (1184 x 1058: a full-screen 1080p;
// 1206 x 1078 and 2410 x 2156: the height of a 1080p and of a 4K screen).
// The window draws only what changed, so each frame here differs from the
// last in every pixel (two colours in turn, filled outside the timing): the
// most a present can cost.
void BM_PresentFrame(benchmark::State& state) {
    BenchGame& game = Game();
    BackBufferSurface& backBuffer = *game.form.Graphics().BackBuffer();
    const QSize client(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    gWindow->resize(gWindow->size() - gWindow->clientArea().size() + client);
    QCoreApplication::processEvents();
    if (gWindow->clientArea().size() != client) state.SkipWithError("the window did not take the size");
    bool odd = false;
    for (auto _ : state) {
        state.PauseTiming();
        backBuffer.setClipRect(DirectX::kClientRect);
        backBuffer.colorFill(DirectX::kClientRect, (odd = !odd) ? 0x00336699u : 0x00996633u);
        if (const auto* qtBuffer = dynamic_cast<const QtBackBuffer*>(&backBuffer)) qtBuffer->pixels();  // filled now
        state.ResumeTiming();
        gWindow->present(backBuffer, DirectX::kClientRect);
    }
}
BENCHMARK(BM_PresentFrame)
    ->Args({377, 337})
    ->Args({754, 674})
    ->Args({1131, 1011})
    ->Args({1184, 1058})
    ->Args({1206, 1078})
    ->Args({2410, 2156})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto window = std::make_unique<QtMainWindow>();
    window->show();
    gWindow = window.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
