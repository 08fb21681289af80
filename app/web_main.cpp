// SPDX-License-Identifier: GPL-2.0-or-later
// Skyplungers in the browser: the page's program. The game runs inside the
// main window's load handler and never returns; its blocking loop, sleeps
// and boxes hand control back to the browser through Asyncify. The address
// may ask for a recording of the session (?record) or for one to be
// replayed (?replay=FILE, fetched from the page's site; ?replay alone: the
// one the player uploaded).
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/web_platform.h"
#include "game/frm_main.h"
#include "platform/recording/session_player.h"
#include "platform/recording/session_recorder.h"
#include "platform/web/web_bridge.h"

namespace {

constexpr const char* kRecordingName = "skyplunge-session.rec";
constexpr int kFetchPollMs = 10;

// What the page's address asks for.
struct Session {
    bool record = false;
    std::optional<ReplayScript> replay;
    std::string problem;  // a recording that could not be replayed, for the player
};

std::optional<std::string> UrlParam(const char* name) {
    char* value = sky_url_param(name);
    if (!value) return std::nullopt;
    return TakeText(value);
}

// The text of the recording to replay, or a problem.
bool FetchRecording(const std::string& name, std::string& text, WebClock& clock) {
    sky_fetch_replay(name.c_str());
    int state = sky_fetch_state();
    while (state == 0) {
        clock.handBack(kFetchPollMs);
        state = sky_fetch_state();
    }
    text = TakeText(sky_fetch_text());
    return state == 1;
}

Session ReadSession(WebClock& clock, Log& log) {
    Session session;
    session.record = UrlParam("record").has_value();
    const std::optional<std::string> replay = UrlParam("replay");
    if (!replay || session.record) return session;
    std::string text;
    if (!FetchRecording(*replay, text, clock)) {
        session.problem = text;
        return session;
    }
    try {
        session.replay = ParseReplayScript(text);
    } catch (const std::runtime_error& error) {
        session.problem = "cannot replay " + (replay->empty() ? std::string("the uploaded recording") : *replay) +
                          ": " + error.what();
        return session;
    }
    if (!session.replay->game.empty() && session.replay->game != SKYPLUNGE_VERSION) {
        log.write("skyplunge: the recording was made by version " + session.replay->game + "; this is " +
                  SKYPLUNGE_VERSION + ", so the replay may differ");
    }
    return session;
}

// The recorder or the player, standing between the game and the browser's platform.
struct SessionLayer {
    std::ostringstream recording;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<SessionPlayer> player;

    Platform& Wrap(Platform& real, Session& session) {
        if (session.record) {
            recorder = std::make_unique<SessionRecorder>(real, recording, SKYPLUNGE_VERSION);
            return recorder->platform();
        }
        if (!session.replay) return real;
        player = std::make_unique<SessionPlayer>(
            real, PlaybackOptions{.confinePaths = true, .liveExit = true, .lenient = true});
        player->onProblem = [&real](const std::string& mismatch) {
            real.log.write("skyplunge: the recording does not fit the game at " + mismatch);
        };
        player->Prepare(*session.replay);
        return player->platform();
    }

    void SaveRecording() {
        if (!recorder) return;
        const std::string text = recording.str();
        sky_download(kRecordingName, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    }
};

// What the page's test hooks read.
frmMain* gForm = nullptr;
MainWindow* gWindow = nullptr;
long gPasses = 0;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sky_test_state() {
    static std::string json;
    if (!gForm) return "null";
    std::ostringstream out;
    out << "{\"gameState\":" << gForm->GameState << ",\"level\":" << gForm->Level << ",\"score\":" << gForm->Score
        << ",\"paused\":" << (gWindow->checked(MenuItem::Pause) ? "true" : "false") << ",\"pass\":" << gPasses
        << ",\"cursor\":" << gForm->MenuCursor << ",\"scrollX\":" << gForm->ScrollX << ",\"scrollY\":" << gForm->ScrollY
        << ",\"landed\":" << (gForm->Landed != False ? "true" : "false") << "}";
    json = out.str();
    return json.c_str();
}
}

int main() {
    // The C library starts with a mask that would make every file unreadable.
    umask(022);
    static WebPlatform web;
    Platform& real = web.platform();
    Session session = ReadSession(web.clock(), real.log);

    static SessionLayer layer;
    Platform& services = layer.Wrap(real, session);
    static frmMain form(services);
    gForm = &form;
    gWindow = &services.window;
    services.window.setEventHandler(&form);
    sky_recording(layer.recorder ? 1 : 0);
    web.events().onSaveRecording = [] { layer.SaveRecording(); };
    // Exit Game ends the recording too: it is offered before the page ends.
    web.process().beforeEnd = [] { layer.SaveRecording(); };

    form.OnPassBegin = [&real] {
        ++gPasses;
        if (layer.recorder) layer.recorder->BeginPass();
        if (!layer.player || layer.player->NextRecordedPass()) return;
        // The recording has run out: the program ends as Exit Game ends it.
        form.Tunes().CloseMusic();
        form.Graphics().ReleaseDisplayObjects();
        real.process.endProgram(0);
    };
    if (!session.problem.empty()) {
        real.messages.show(session.problem + "\r\n\r\nThe game starts without it.", MsgButtons::OK, MsgIcon::Critical,
                           "Skyplungers");
    }
    form.Form_Load();
    return 0;
}
