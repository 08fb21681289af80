// SPDX-License-Identifier: GPL-2.0-or-later
// Skyplungers in the browser: the page's program. The game runs inside the
// main window's load handler and never returns; its blocking loop, sleeps
// and boxes hand control back to the browser through Asyncify. The address
// may ask for a recording of the session (?record) or for one to be
// replayed (?replay=FILE, a file of the page's own site; ?replay alone: the
// one the player uploaded; #session=…: the one a shared link carries, read
// from the address itself). Every other session is recorded in memory, for
// Game -> Share This Session....
#include <emscripten.h>
#include <sys/stat.h>

#include <optional>
#include <sstream>

#include "app/web_platform.h"
#include "game/frm_main.h"
#include "platform/recording/session_layer.h"
#include "platform/recording/shared_session.h"
#include "platform/web/file_names.h"
#include "platform/web/web_bridge.h"

namespace {

constexpr const char* kRecordingName = "skyplunge-session.rec";
constexpr int kFetchPollMs = 10;
// The most of a name from the address that a message quotes.
constexpr size_t kQuotedName = 200;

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

// The text of the recording the page is reading (a file, an upload or a
// shared link), read no further than the cap; the problem when there is none.
std::string AwaitRecording(const std::string& shown, WebClock& clock, std::string& text) {
    auto state = static_cast<FetchState>(sky_fetch_state());
    while (state == FetchState::Loading) {
        clock.handBack(kFetchPollMs);
        state = static_cast<FetchState>(sky_fetch_state());
    }
    text = TakeText(sky_fetch_text());
    if (state == FetchState::TooLarge) return RecordingTooLarge(shown);
    if (state == FetchState::Failed) {
        const std::string why = ShownText(text, kQuotedName);
        return shown == kSharedLinkName ? SharedLinkProblem(why) : "cannot open " + shown + ": " + why;
    }
    return "";
}

// A recording read whole, checked as every replay's is.
void TakeRecording(Session& session, const std::string& shown, WebClock& clock) {
    std::string text;
    session.problem = AwaitRecording(shown, clock, text);
    if (!session.problem.empty()) return;
    ReplayScript script;
    session.problem = ReadRecordingText(shown, text, script);
    if (session.problem.empty()) session.replay = std::move(script);
}

Session ReadSession(WebClock& clock) {
    Session session;
    session.record = UrlParam("record").has_value();
    const std::optional<std::string> replay = UrlParam("replay");
    if (session.record) return session;
    if (!replay) {
        // A shared link: its recording is in the address, nothing is fetched.
        if (sky_read_link(static_cast<double>(kLargestRecording))) TakeRecording(session, kSharedLinkName, clock);
        return session;
    }
    const std::string shown = replay->empty() ? "the uploaded recording" : ShownText(*replay, kQuotedName);
    // Anything but a file of the site is never fetched: a link alone must
    // not reach another address.
    if (!replay->empty() && !IsSiteFileName(*replay)) {
        session.problem = "cannot replay " + shown +
                          ": only a file of this site can be replayed, named by a relative path without a scheme, "
                          "//, .. or a backslash";
        return session;
    }
    sky_fetch_replay(replay->c_str(), static_cast<double>(kLargestRecording));
    TakeRecording(session, shown, clock);
    return session;
}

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
        << ",\"landed\":" << (gForm->Landed != False ? "true" : "false") << ",\"highScore\":" << gForm->HighScore
        << ",\"difficulty\":" << gForm->Difficulty << "}";
    json = out.str();
    return json.c_str();
}
}

int main() {
    // The C library starts with a mask that would make every file unreadable.
    umask(022);
    static WebPlatform web;
    Platform& real = web.platform();
    sky_replay_limit(static_cast<double>(kLargestRecording));
    Session session = ReadSession(web.clock());

    static SessionLayer layer(real, SKYPLUNGE_VERSION);
    // Every session but a replay is recorded, to be shared; ?record keeps it
    // whole for Save Recording too.
    static std::ostringstream recording;
    static std::optional<SharedSession> shared;
    if (!session.replay) {
        shared.emplace(real.window, session.record ? &recording : nullptr);
        layer.Record(shared->stream(), kRecordingName);
    } else {
        real.window.setEnabled(MenuItem::ShareSession, false);
    }
    if (session.replay) {
        layer.Replay(*session.replay);
        session.replay.reset();  // the player keeps its own copy
        // Whole Multiples Only chosen while watching stays in the replay's copy.
        web.keepSettingsIn(layer.guestSettings());
    }
    Platform& services = layer.platform();
    static frmMain form(services);
    gForm = &form;
    gWindow = &services.window;
    services.window.setEventHandler(&form);
    sky_recording(session.record ? 1 : 0);
    static const bool saving = session.record;
    static const auto saveRecording = [] {
        if (!saving) return;
        const std::string text = recording.str();
        sky_download(kRecordingName, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    };
    web.events().onSaveRecording = saveRecording;
    // Exit Game ends the recording too: it is offered before the page ends.
    web.process().beforeEnd = saveRecording;
    web.events().onShareSession = [] {
        const std::optional<std::string> text = shared ? shared->TextToShare(web.platform().messages) : std::nullopt;
        if (!text) return false;
        sky_share_session(reinterpret_cast<const uint8_t*>(text->data()), static_cast<int>(text->size()));
        return true;
    };

    layer.Attach(form);
    if (shared) shared->Attach(form, StateJump);
    form.OnPassBegin = [eachPass = form.OnPassBegin] {
        ++gPasses;
        eachPass();
    };
    if (!session.problem.empty()) {
        real.messages.show(session.problem + "\r\n\r\nThe game starts without it.", MsgButtons::OK, MsgIcon::Critical,
                           "Skyplungers");
    }
    form.Form_Load();
    return 0;
}
