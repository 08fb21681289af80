// SPDX-License-Identifier: GPL-2.0-or-later
// Skyplungers: start-up of the program. The game itself runs inside the main
// window's load handler and never returns; it ends only through Exit Game or
// a fatal start-up failure, both of which end the process directly, or when
// a replayed recording runs out.
#include <QApplication>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/desktop_platform.h"
#include "app/session_files.h"
#include "game/frm_main.h"
#include "platform/recording/guest_files.h"
#include "platform/recording/session_player.h"
#include "platform/recording/session_recorder.h"

namespace {

constexpr int kExitFileProblem = 1;
constexpr int kExitUsage = 2;

// What the command line asks for, with its files opened: nothing of the
// window system has started yet.
struct Session {
    std::unique_ptr<RecordingFile> recording;
    std::string recordPath;
    std::optional<ReplayScript> replay;
};

std::optional<int> PrepareSession(int argc, char* argv[], Session& session) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::ShowHelp: std::cout << UsageText("skyplunge"); return 0;
        case CommandLine::ShowVersion: std::cout << "skyplunge " << SKYPLUNGE_VERSION << "\n"; return 0;
        case CommandLine::Refuse:
            std::cerr << "skyplunge: " << line.problem << "\nTry 'skyplunge --help' for more information.\n";
            return kExitUsage;
        case CommandLine::Play: break;
    }
    std::string problem;
    if (!line.replayPath.empty()) {
        ReplayScript script;
        if (!LoadRecording(line.replayPath, script, problem)) {
            std::cerr << "skyplunge: " << problem << "\n";
            return kExitFileProblem;
        }
        if (!script.game.empty() && script.game != SKYPLUNGE_VERSION) {
            std::cerr << "skyplunge: " << line.replayPath << " was recorded by version " << script.game << "; this is "
                      << SKYPLUNGE_VERSION << ", so the replay may differ\n";
        }
        session.replay = std::move(script);
    }
    if (!line.recordPath.empty()) {
        session.recording = CreateRecording(line.recordPath, problem);
        if (!session.recording) {
            std::cerr << "skyplunge: " << problem << "\n";
            return kExitFileProblem;
        }
        session.recordPath = line.recordPath;
    }
    return std::nullopt;
}

// The recorder or the player, standing between the game and the real platform.
struct SessionLayer {
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<GuestPlatform> guest;
    std::unique_ptr<SessionPlayer> player;

    Platform& Wrap(DesktopPlatform& desktop, Session& session) {
        Platform& real = desktop.platform();
        if (session.recording) {
            recorder = std::make_unique<SessionRecorder>(real, session.recording->stream(), SKYPLUNGE_VERSION,
                                                         session.recordPath);
            return recorder->platform();
        }
        if (!session.replay) return real;
        // The replay plays against its own copy of the player's files and
        // settings, the window's size among them.
        guest = std::make_unique<GuestPlatform>(real);
        desktop.window().keepSettingsIn(&guest->settings());
        player = std::make_unique<SessionPlayer>(
            guest->platform(), PlaybackOptions{.confinePaths = true, .liveExit = true, .lenient = true});
        // A recording that stops fitting the game is worth knowing about; the replay goes on.
        player->onProblem = [](const std::string& mismatch) {
            std::cerr << "skyplunge: the recording does not fit the game at " << mismatch << std::endl;
        };
        player->Prepare(*session.replay);
        session.replay.reset();  // the player keeps its own copy
        return player->platform();
    }

    // Each pass of the game's loop is a pass of the recording.
    void Attach(frmMain& form, Platform& real) {
        if (recorder) form.OnPassBegin = [this] { recorder->BeginPass(); };
        if (!player) return;
        form.OnPassBegin = [this, &form, &real] {
            if (player->NextRecordedPass()) return;
            // The recording has run out: the program ends as Exit Game ends it.
            form.Tunes().CloseMusic();
            form.Graphics().ReleaseDisplayObjects();
            real.process.endProgram(0);
        };
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    Session session;
    if (const std::optional<int> status = PrepareSession(argc, argv, session)) return *status;

    // Every argument is the game's own: Qt is given none of them.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName("skyplunge");
    QApplication::setApplicationDisplayName("Skyplungers");
    // The window must not vanish with its last closed dialog: only Exit Game ends the game.
    QApplication::setQuitOnLastWindowClosed(false);

    DesktopPlatform platform;
    SessionLayer layer;
    Platform& services = layer.Wrap(platform, session);
    frmMain form(services);
    services.window.setEventHandler(&form);
    layer.Attach(form, platform.platform());
    platform.endingSignals().setOnEnd([&form] { form.ExitGame(); });  // logout, SIGTERM: no question
    form.Form_Load();
    return 0;
}
