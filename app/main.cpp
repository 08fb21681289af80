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
#include "app/session_link.h"
#include "game/frm_main.h"
#include "platform/posix/stderr_log.h"
#include "platform/qt/share_box.h"
#include "platform/recording/session_layer.h"
#include "platform/recording/shared_session.h"

namespace {

constexpr int kExitFileProblem = 1;
constexpr int kExitUsage = 2;

// What the command line asks for, with its files opened: nothing of the
// window system has started yet.
struct Session {
    std::unique_ptr<RecordingFile> recording;
    std::string recordPath;
    std::optional<ReplayScript> replay;
    // A shared link that cannot be replayed: told in a box, then the game starts.
    std::string problem;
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
    if (!line.replayLink.empty()) {
        ReplayScript script;
        session.problem = ReadSessionLink(line.replayLink, script);
        if (session.problem.empty())
            session.replay = std::move(script);
        else
            log.write("skyplunge: " + session.problem);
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

// Game -> Share This Session...: the link of the session so far.
void ShareSession(const SharedSession& shared, QtMainWindow& window, MessageBoxes& messages) {
    const std::optional<std::string> text = shared.TextToShare(messages);
    if (text) showShareBox(&window, QString::fromStdString(SessionLink(SKY_SITE_URL, *text)));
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
    // Every session but a replay is recorded, to be shared; --record writes it to its file too.
    std::optional<SharedSession> shared;
    if (!session.replay) {
        shared.emplace(platform.platform().window, session.recording ? &session.recording->stream() : nullptr);
        layer.Record(shared->stream(), session.recording ? session.recordPath : "the session");
        platform.window().onShareSession = [&] {
            ShareSession(*shared, platform.window(), platform.platform().messages);
        };
    } else {
        platform.platform().window.setEnabled(MenuItem::ShareSession, false);
    }
    if (session.replay) {
        layer.Replay(*session.replay);
        session.replay.reset();  // the player keeps its own copy
        // The window's size and options chosen while watching stay in the replay's copy.
        platform.window().keepSettingsIn(layer.guestSettings());
    }
    frmMain form(layer.platform());
    layer.platform().window.setEventHandler(&form);
    layer.Attach(form);
    if (shared) shared->Attach(form, StateJump);
    platform.endingSignals().setOnEnd([&form] { form.ExitGame(); });  // logout, SIGTERM: no question
    if (!session.problem.empty()) {
        platform.platform().messages.show(session.problem + "\r\n\r\nThe game starts without it.", MsgButtons::OK,
                                          MsgIcon::Critical, "Skyplungers");
    }
    form.Form_Load();
    return 0;
}
