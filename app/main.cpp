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
#include "platform/posix/stderr_log.h"
#include "platform/recording/session_layer.h"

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

// Help and the version are the program's answer, on standard output; every
// problem goes to the log.
std::optional<int> PrepareSession(int argc, char* argv[], Session& session, Log& log) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::ShowHelp: std::cout << UsageText("skyplunge"); return 0;
        case CommandLine::ShowVersion: std::cout << "skyplunge " << SKYPLUNGE_VERSION << "\n"; return 0;
        case CommandLine::Refuse:
            log.write("skyplunge: " + line.problem + "\nTry 'skyplunge --help' for more information.");
            return kExitUsage;
        case CommandLine::Play: break;
    }
    std::string problem;
    if (!line.replayPath.empty()) {
        ReplayScript script;
        if (!LoadRecording(line.replayPath, script, problem)) {
            log.write("skyplunge: " + problem);
            return kExitFileProblem;
        }
        session.replay = std::move(script);
    }
    if (!line.recordPath.empty()) {
        session.recording = CreateRecording(line.recordPath, problem);
        if (!session.recording) {
            log.write("skyplunge: " + problem);
            return kExitFileProblem;
        }
        session.recordPath = line.recordPath;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    Session session;
    {
        StderrLog log;  // the platform's own log starts with the window
        if (const std::optional<int> status = PrepareSession(argc, argv, session, log)) return *status;
    }

    // Every argument is the game's own: Qt is given none of them.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName("skyplunge");
    QApplication::setApplicationDisplayName("Skyplungers");
    // The window must not vanish with its last closed dialog: only Exit Game ends the game.
    QApplication::setQuitOnLastWindowClosed(false);

    DesktopPlatform platform;
    SessionLayer layer(platform.platform(), SKYPLUNGE_VERSION);
    if (session.recording) layer.Record(session.recording->stream(), session.recordPath);
    if (session.replay) {
        layer.Replay(*session.replay);
        session.replay.reset();  // the player keeps its own copy
        // The window's size and options chosen while watching stay in the replay's copy.
        platform.window().keepSettingsIn(layer.guestSettings());
    }
    frmMain form(layer.platform());
    layer.platform().window.setEventHandler(&form);
    layer.Attach(form);
    platform.endingSignals().setOnEnd([&form] { form.ExitGame(); });  // logout, SIGTERM: no question
    form.Form_Load();
    return 0;
}
