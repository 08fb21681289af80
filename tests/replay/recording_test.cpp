// SPDX-License-Identifier: GPL-2.0-or-later
// A session played under the recorder and its recording played back: the
// two runs of the game must not differ in any pass. The session is driven by
// a script so that it covers what a recording must carry: a failed landing
// and the name typed for it, a save and a load, menu commands at later
// yields of a pass, a dialog, a Yes/No box and random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/keys/key_tracker.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/recording/guest_files.h"
#include "platform/recording/pass_keys.h"
#include "platform/recording/session_layer.h"
#include "platform/recording/shared_session.h"
#include "replay_session.h"
#include "storage/high_score_file.h"
#include "storage/record_file.h"

namespace {

const char* const kSession = R"(
hiscore 1000 Zephyrmann
pass menu=Difficulty
pass dialog=difficulty:2 menu=HowToPlay@7
pass menu=NewGame
pass keys=up                      # Khanh
pass keys=space
pass repeat=4 rnd=0.75
pass rnd=0.10
pass repeat=20 keys=left
pass save=/game/mid.spg menu=Save@4
pass repeat=10 keys=down
pass menu=Pause@3
pass repeat=3
pass menu=Pause
pass open=/game/mid.spg menu=Load@2
pass repeat=4 rnd=0.3
pass rnd=0.6
pass repeat=400 keys=right        # no parachute: game over at the ground
pass keys=space
pass repeat=3
pass dialog=hiscore:Ada%20Lovely@5
pass menu=Music answer=no menu=Exit
pass repeat=2
)";

struct PlayedRun {
    std::unique_ptr<ReplaySession> session;
    std::vector<std::string> trace;
};

PlayedRun Play(const ReplayScript& script, std::ostream* recording = nullptr) {
    PlayedRun run{std::make_unique<ReplaySession>(recording), {}};
    run.trace = FormatTraces(run.session->Play(script));
    return run;
}

std::vector<uint8_t> FileOf(PlayedRun& run, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (run.session->fp.files.readAll(path, RecordFile::kLargestFile, bytes)) return {};
    return bytes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The recording of kSession, made once.
const std::string& Recording() {
    static const std::string text = [] {
        std::ostringstream out;
        Play(ParseReplayScript(kSession), &out);
        return out.str();
    }();
    return text;
}

TEST(Recording, ASessionReplaysPassForPassWithTheSameFiles) {
    std::ostringstream out;
    PlayedRun played = Play(ParseReplayScript(kSession), &out);
    EXPECT_EQ(played.session->player.problems, std::vector<std::string>{});
    const frmMain& form = played.session->form;
    ASSERT_EQ(form.HighScoreName, "Ada Lovely") << "the session must reach the failed landing and its name";
    ASSERT_GT(form.HighScore, 1000);
    EXPECT_EQ(form.Difficulty, 2);
    EXPECT_FALSE(played.session->ended) << "Exit answered No";
    ASSERT_FALSE(FileOf(played, "/game/mid.spg").empty()) << "the session saved";

    PlayedRun replayed = Play(ParseReplayScript(out.str()));
    EXPECT_EQ(replayed.session->player.problems, std::vector<std::string>{});
    ASSERT_EQ(replayed.trace.size(), played.trace.size());
    for (size_t i = 0; i < played.trace.size(); ++i) ASSERT_EQ(replayed.trace[i], played.trace[i]) << "pass " << i + 1;
    const std::string highScorePath = form.HighScorePath();
    EXPECT_EQ(FileOf(replayed, highScorePath), FileOf(played, highScorePath));
    EXPECT_EQ(FileOf(replayed, "/game/mid.spg"), FileOf(played, "/game/mid.spg"));
    EXPECT_EQ(replayed.session->form.HighScoreName, "Ada Lovely");
    EXPECT_FALSE(replayed.session->fp.window.checked(MenuItem::MIDI));
}

// Only what the game read counts, not what lies on the disk of the replay.
TEST(Recording, ARecordingThatCannotBeWrittenIsToldOnceWithItsFileAndReason) {
    std::ostream unwritable(nullptr);  // every write fails, as on a full disk
    PlayedRun played = Play(ParseReplayScript(kSession), &unwritable);
    const std::vector<std::string>& log = played.session->fp.log.lines;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("recording could not be written") != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(log);
    const auto& boxes = played.session->fp.messages.shown;
    const auto told = std::count_if(boxes.begin(), boxes.end(), [](const auto& box) {
        return box.text.find("cannot write the session recording") != std::string::npos;
    });
    ASSERT_EQ(told, 1);
    const auto box = std::find_if(boxes.begin(), boxes.end(), [](const auto& shown) {
        return shown.text.find("cannot write the session recording") != std::string::npos;
    });
    EXPECT_NE(box->text.find("session.rec"), std::string::npos) << box->text;
    EXPECT_NE(box->text.find(std::strerror(EIO)), std::string::npos) << box->text;
}

// Every session is kept to be shared: the same text --record writes, up to
// the cap a replay reads, past which it is too long and takes no more memory.
TEST(Recording, TheSharedSessionKeepsWhatTheFileGetsUpToTheCap) {
    FakePlatform fp;
    std::ostringstream file;
    SharedSession shared(fp.window, &file);
    EXPECT_FALSE(fp.window.enabled(MenuItem::ShareSession));
    shared.NotePass(false);
    EXPECT_FALSE(fp.window.enabled(MenuItem::ShareSession)) << "offered before a jump";
    shared.NotePass(true);
    EXPECT_TRUE(fp.window.enabled(MenuItem::ShareSession));

    Play(ParseReplayScript(kSession), &shared.stream());
    EXPECT_GT(shared.text().size(), 100u);
    EXPECT_EQ(shared.text(), WithoutFolders(file.str()));
    EXPECT_EQ(shared.TextToShare(fp.messages), shared.text());
    shared.stream() << std::string(kLargestRecording - file.str().size(), 'x') << std::flush;
    EXPECT_FALSE(shared.tooLong()) << "at the cap";
    shared.stream() << "y" << std::flush;
    EXPECT_TRUE(shared.tooLong());
    EXPECT_EQ(shared.text(), "");
    EXPECT_EQ(shared.TextToShare(fp.messages), std::nullopt);
    ASSERT_EQ(fp.messages.shown.size(), 1u);
    EXPECT_EQ(fp.messages.shown[0].text.rfind("This session is too long to share", 0), 0u) << fp.messages.shown[0].text;
    EXPECT_EQ(file.str().size(), kLargestRecording + 1) << "the file is written whole";
}

// A link goes to other people: the folders of the player's files (their home
// among them) stay at home, and the link replays as the recording does.
TEST(Recording, ASharedSessionNamesNoFolderAndReplaysTheSame) {
    std::string recorded = Recording();
    for (size_t at = recorded.find("/game/"); at != std::string::npos; at = recorded.find("/game/", at))
        recorded.replace(at, 6, "/home/kim/.local/share/sky%20plunge/");
    ASSERT_NE(recorded.find("save=/home/kim/"), std::string::npos);
    ASSERT_NE(recorded.find("read=/home/kim/"), std::string::npos);
    // A failed read's text names the file's folder too.
    recorded += "pass read=/media/kim/stick/other.spg:!2:cannot%20open%20/media/kim/stick/other.spg%3a%20gone\n";
    FakePlatform fp;
    SharedSession shared(fp.window, nullptr);
    shared.stream() << recorded << std::flush;

    const std::string link = shared.text();
    EXPECT_EQ(link.find("kim"), std::string::npos) << link;
    EXPECT_NE(link.find(" save=mid.spg"), std::string::npos) << link;
    EXPECT_NE(link.find("read=other.spg:!2:cannot%20open%20other.spg%3a%20gone"), std::string::npos) << link;
    const std::vector<std::string> trace = Play(ParseReplayScript(link)).trace;
    const std::vector<std::string> whole = Play(ParseReplayScript(Recording())).trace;
    ASSERT_EQ(trace.size(), whole.size() + 1);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), trace.begin()));
}

TEST(Recording, TheReplayReadsTheRecordedFilesNotTheDisk) {
    PlayedRun replayed = [] {
        PlayedRun run{std::make_unique<ReplaySession>(), {}};
        RequireDone(WriteHighScoreFile(run.session->fp.files, run.session->form.HighScorePath(), {30000, "Other"}));
        run.session->fp.files.files["/game/mid.spg"] = {1, 2, 3};
        run.trace = FormatTraces(run.session->Play(ParseReplayScript(Recording())));
        return run;
    }();
    EXPECT_EQ(replayed.trace, Play(ParseReplayScript(kSession)).trace);
}

// Start-up looks for debug.log before hiscore.dat; the replay tests look
// only for hiscore.dat, in another folder: each answer goes to its file.
TEST(Recording, RecordedFilesAreFoundByTheirNames) {
    MemoryFileSystem scratch;
    RequireDone(WriteHighScoreFile(scratch, "/game/hiscore.dat", {777, "Kim"}));
    ReplayStep startup;
    startup.lookups = {{"/home/kim/debug.log", false}, {"/home/kim/hiscore.dat", true}};
    startup.reads = {{"/home/kim/hiscore.dat", scratch.files["/game/hiscore.dat"], 0, ""}};
    const std::string text = "version 1\n" + FormatReplayStep(startup, "startup") + "\npass\n";
    ReplaySession session;
    session.Play(ParseReplayScript(text));
    EXPECT_EQ(session.form.HighScore, 777);
    EXPECT_EQ(session.form.HighScoreName, "Kim");
    EXPECT_EQ(session.player.problems, std::vector<std::string>{});
}

TEST(Recording, ATruncatedRecordingReplaysUpToItsEnd) {
    const std::vector<std::string> lines = Lines(Recording());
    const std::vector<std::string> whole = Play(ParseReplayScript(Recording())).trace;
    for (size_t keep : {lines.size() / 3, lines.size() * 2 / 3}) {
        std::string text;
        for (size_t i = 0; i < keep; ++i) text += lines[i] + "\n";
        // A kill while a line was written leaves it cut short: it is left out.
        const std::string cut = text + lines[keep].substr(0, lines[keep].size() / 2);
        for (const std::string& recording : {text, cut}) {
            const ReplayScript script = ParseReplayScript(recording);
            const std::vector<std::string> trace = Play(script).trace;
            ASSERT_EQ(trace.size(), script.steps.size()) << "a recording repeats no line";
            ASSERT_GT(trace.size(), 0u);
            EXPECT_TRUE(std::equal(trace.begin(), trace.end(), whole.begin())) << "cut after line " << keep;
        }
    }
}

TEST(Recording, ARecordingThatDoesNotFitIsRefusedWithItsLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"version 2", "unknown recording version 2"},      {"pass keys=sideways", "unknown key: sideways"},
        {"pass joy=1,2", "joy takes x,y,buttons"},         {"pass read=/game/hiscore.dat:abc", "pairs of hex digits"},
        {"pass dialog=hiscore:Ada%2", "two hex digits"},   {"pass menu=Pause@0", "counts from 1"},
        {"pass exists=/game/a.spg:maybe", "exists takes"}, {"jump", "unknown directive: jump"},
        {"hiscore 40000 Ada", "a high score fits"},
    };
    const std::vector<std::string> lines = Lines(Recording());
    const size_t at = lines.size() / 2;
    for (const Case& c : cases) {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) text += (i == at ? c.line : lines[i]) + "\n";
        try {
            ParseReplayScript(text);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("line " + std::to_string(at + 1) + ":"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(Recording, TextsWithSpacesAndSignsSurviveTheRecording) {
    ReplayStep step;
    step.savePaths = {"/home/a b/#1,x:y@z%.spg", ""};
    step.actions = {{ReplayAction::HighScoreOk, MenuItem::NewGame, "Zoë,#1@10%", 0, 12}};
    step.reads = {
        {"/p", {0, 255, 16}, 0, ""}, {"/q", {}, ENOENT, "cannot open /q: gone, #1 @ 100%"}, {"/r", {}, EACCES, ""}};
    step.randoms = {0.99999994f, 0.1f};
    const std::string line = FormatReplayStep(step);
    EXPECT_EQ(line.find('#'), std::string::npos) << line;
    // Written in Linux's numbers on every system, so the file replays anywhere.
    EXPECT_NE(line.find("/q:!2:"), std::string::npos) << line;
    EXPECT_NE(line.find("/r:!13"), std::string::npos) << line;
    const ReplayScript script = ParseReplayScript("game " + EscapeText("2.6 rc#1") + "\n" +
                                                  FormatSettingLine("Bonus/Key", "a b") + "\n" + line + "\n");
    EXPECT_EQ(script.game, "2.6 rc#1");
    ASSERT_EQ(script.steps.size(), 1u);
    const ReplayStep& back = script.steps[0];
    EXPECT_EQ(back.savePaths, step.savePaths);
    ASSERT_EQ(back.actions.size(), 1u);
    EXPECT_EQ(back.actions[0].name, step.actions[0].name);
    EXPECT_EQ(back.actions[0].yield, 12);
    ASSERT_EQ(back.reads.size(), 3u);
    EXPECT_EQ(back.reads[0].bytes, step.reads[0].bytes);
    EXPECT_EQ(back.reads[1].error, ENOENT);
    EXPECT_EQ(back.reads[1].failure, step.reads[1].failure);
    EXPECT_EQ(back.reads[2].error, EACCES);
    EXPECT_EQ(back.reads[2].failure, "");
    EXPECT_EQ(back.randoms, step.randoms);
    EXPECT_EQ(script.settings.at("Bonus/Key"), "a b");
}

// What the keyboard does between two polls, and whether the screen changes
// (a hold-back) before the pass polls or between its polls of Space and Left.
struct KeyPass {
    std::vector<std::pair<int, bool>> events;  // key, pressed (false: released)
    bool holdBackFirst = false;
    bool holdBackMidway = false;
};

// The polls of one pass in the game's order, with the hold-backs it makes.
template <typename Poll, typename HoldBack>
std::vector<KeyPoll> PollPass(const KeyPass& pass, Poll poll, HoldBack holdBack) {
    std::vector<KeyPoll> found;
    if (pass.holdBackFirst) holdBack();
    for (int key : {vbKeySpace, vbKeyLeft, vbKeyRight}) {
        found.push_back(poll(key));
        if (key == vbKeySpace && pass.holdBackMidway) holdBack();
    }
    return found;
}

// The recording writes keys, not polls: its replay's polls must find what the
// live polls found, through taps, presses held over passes, releases and
// re-presses between polls, and keys held back until let go.
TEST(Recording, KeyPollsReplayAsTheyWereFound) {
    const int space = vbKeySpace, left = vbKeyLeft, right = vbKeyRight;
    const std::vector<std::vector<KeyPass>> sessions = {
        // a tap, then a held key, then its release
        {{{{space, true}, {space, false}}}, {{{left, true}}}, {}, {{{left, false}}}},
        // held over a screen change: unseen until let go and pressed again
        {{{{space, true}}}, {{}, false, true}, {}, {{{space, false}, {space, true}}}, {}},
        // a hold-back before any poll, while keys are down, then a re-press
        {{{{right, true}, {left, true}}, true}, {}, {{{right, false}, {right, true}}}, {{{left, false}}}},
        // released and pressed again between two polls, twice over
        {{{{space, true}}}, {{{space, false}, {space, true}}}, {{{space, false}, {space, true}, {space, false}}}, {}},
    };
    for (size_t s = 0; s < sessions.size(); ++s) {
        KeyTracker live;
        PassKeysRecorder recorder;
        std::vector<ReplayStep> steps;
        std::vector<std::vector<KeyPoll>> liveFound;
        for (const KeyPass& pass : sessions[s]) {
            for (const auto& [key, pressed] : pass.events) pressed ? live.press(key) : live.release(key);
            liveFound.push_back(PollPass(
                pass,
                [&](int key) {
                    const KeyPoll found = live.poll(key);
                    recorder.Polled(key, found);
                    return found;
                },
                [&] {
                    live.holdBack();
                    recorder.HeldBack();
                }));
            steps.emplace_back();
            recorder.EndPass(steps.back());
        }
        // Through the text of the recording, as a replay reads it.
        std::string text = "version 1\n";
        for (const ReplayStep& step : steps) text += FormatReplayStep(step) + "\n";
        const ReplayScript script = ParseReplayScript(text);
        PassKeys replay;
        for (size_t p = 0; p < script.steps.size(); ++p) {
            replay.Begin(script.steps[p]);
            const std::vector<KeyPoll> found = PollPass(
                sessions[s][p], [&](int key) { return replay.Poll(key); }, [&] { replay.HoldBack(); });
            EXPECT_EQ(found, liveFound[p]) << "session " << s << ", pass " << p + 1 << ": " << text;
        }
    }
}

// The title's text at each pass of a script played from the title on.
std::vector<std::string> TitlePrompts(ReplaySession& session, const std::string& script) {
    const ReplayScript parsed = ParseReplayScript(script);
    session.Boot(parsed);
    std::vector<std::string> shown;
    for (const ReplayStep& step : parsed.steps) {
        session.RunPass(step);
        std::string prompt = "(none)";
        for (const char* text : {"Press F2 to play", "Press Start to play", "Tap F2 to play"}) {
            if (session.fp.graphics.backBuffer->findText(text)) prompt = text;
        }
        shown.push_back(prompt);
    }
    return shown;
}

// The texts that name a control name the recorder's device, whatever the
// viewer holds; a pass without the device (all recordings made before it
// was kept) was played on the keyboard.
TEST(Recording, TheTextsNameTheRecordersDeviceNeverTheViewers) {
    const std::vector<std::string> expected = {"Press F2 to play", "Press Start to play", "Tap F2 to play",
                                               "Press F2 to play"};
    std::ostringstream recording;
    ReplaySession recorded(&recording);
    recorded.fp.inputDevices.note(InputDevice::Touch);
    EXPECT_EQ(TitlePrompts(recorded, "version 1\npass\npass device=pad\npass device=touch\npass\n"), expected);
    recorded.recorder->Finish();

    ReplaySession replayed;
    replayed.fp.inputDevices.note(InputDevice::Pad);
    EXPECT_EQ(TitlePrompts(replayed, recording.str()), expected) << recording.str();
    EXPECT_EQ(replayed.player.problems, std::vector<std::string>{});
}

}  // namespace

// ---- The player as --replay runs it --------------------------------------------

// A recording may come from anyone: the paths it names are saved games of
// the data folder, whatever folder they name; any other file is left alone.
TEST(Playback, PathsFromARecordingStayInTheDataFolder) {
    FakePlatform fp;
    SessionPlayer player(fp.platform, PlaybackOptions{.confinePaths = true});
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ada/mid.spg", "/game/mid.spg"},
        {"../../x.SPG", "/game/x.SPG"},
        {"/etc/passwd", ""},
        {"/home/ada/skyplunge", ""},
        {"/home/ada/hiscore.dat", ""},
        {"/tmp/.spg", ""},
        {"/tmp/", ""},
        {"", ""},
    };
    for (const auto& [recorded, used] : cases) {
        ReplayStep step;
        step.savePaths = {recorded};
        step.openPaths = {recorded};
        player.BeginPass(step);
        EXPECT_EQ(player.platform().fileDialogs.showSave({}), used) << recorded;
        EXPECT_EQ(player.platform().fileDialogs.showOpen({}), used) << recorded;
        player.EndPass();
    }
}

// The close box does what Exit Game does and a focus loss mid-jump what F3
// does: the recording keeps them as those commands, so a replay shows the same.
TEST(Recording, TheCloseBoxAndAFocusLossAreKeptAsTheCommandsTheyMake) {
    FakePlatform fp;
    std::ostringstream out;
    SessionRecorder recorder(fp.platform, out, "test");
    frmMain form(recorder.platform());
    recorder.platform().window.setEventHandler(&form);
    recorder.BeginPass();
    form.GameState = StateJump;
    fp.window.loseFocus();
    EXPECT_TRUE(fp.window.checked(MenuItem::Pause));
    fp.window.loseFocus();                                   // paused already: nothing more to keep
    fp.messages.onShow = [&] { fp.window.requestClose(); };  // a second close while the question stands
    fp.window.requestClose();
    recorder.BeginPass();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_FALSE(lines.empty());
    const std::string& pass = lines.back();
    EXPECT_NE(pass.find("menu=Pause,Exit"), std::string::npos) << pass;
    EXPECT_NE(pass.find("answer=no"), std::string::npos) << pass;
    EXPECT_EQ(fp.messages.shown.size(), 1u);
}

// The viewer's keys and menus do not reach the game, but Exit Game does, with
// its question asked of the viewer rather than answered from the recording.
TEST(Playback, OnlyExitGameComesFromTheLiveWindow) {
    FakePlatform fp;
    SessionPlayer live(fp.platform, PlaybackOptions{.liveExit = true});
    frmMain form(live.platform());
    live.platform().window.setEventHandler(&form);
    ReplayStep step;
    step.yesAnswers = {false};  // a recorded answer the live question must not take
    live.BeginPass(step);
    fp.keyboard.held = {vbKeySpace};
    EXPECT_EQ(live.platform().keyboard.pollKey(vbKeySpace), KeyPoll::Up);
    fp.window.click(MenuItem::NewGame);
    fp.window.click(MenuItem::About);
    EXPECT_EQ(form.GameState, StateTitle);
    EXPECT_TRUE(fp.messages.shown.empty());
    fp.messages.answers = {MsgResult::Yes};
    try {
        fp.window.click(MenuItem::Exit);
        ADD_FAILURE() << "Exit Game answered Yes did not end the program";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    EXPECT_EQ(fp.messages.shown.size(), 1u);
}

namespace {

// A replay is a guest: the viewer's high score, settings file and saved game
// of the same name come out of a replay that sets a record, saves, loads and
// changes the options exactly as they went in, byte for byte, and the
// replay never writes the viewer's files at all.
TEST(Recording, AReplayLeavesTheViewersFilesAsTheyWere) {
    FakePlatform viewer;
    viewer.addGamePictures();
    const std::string iniPath = "/home/viewer/.config/skyplunge.ini";
    RequireDone(WriteHighScoreFile(viewer.files, "/game/hiscore.dat", {30000, "Champion"}));
    const std::string ini = "[Options]\nDifficulty=4\nMusic=True\n\n[Bonus]\nKhanh=True\n";
    viewer.files.files[iniPath] = std::vector<uint8_t>(ini.begin(), ini.end());
    viewer.files.files["/game/mid.spg"] = {'m', 'i', 'n', 'e'};
    const std::map<std::string, std::vector<uint8_t>> before = viewer.files.files;
    const int writesBefore = viewer.files.writes;

    IniSettingsStore settings(viewer.files, iniPath);
    Platform viewerPlatform = viewer.platform.with({.settings = &settings});
    SessionLayer layer(viewerPlatform, "test");
    layer.Replay(ParseReplayScript(Recording()));
    frmMain form(layer.platform());
    layer.platform().window.setEventHandler(&form);
    layer.Attach(form);
    try {
        form.Form_Load();
        FAIL() << "the replay never ended";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }

    ASSERT_EQ(form.HighScoreName, "Ada Lovely") << "the replay must reach its record";
    EXPECT_EQ(form.Difficulty, 2);
    EXPECT_EQ(layer.guestSettings()->GetSetting("Options", "Difficulty", ""), "2") << "kept in the replay's copy";
    EXPECT_EQ(viewer.files.writes, writesBefore);
    EXPECT_TRUE(viewer.files.files == before) << "a file of the viewer's changed";
    EXPECT_EQ(settings.GetSetting("Options", "Difficulty", ""), "4");
}

// What the recording holds is checked as the live dialogs and files check it.
TEST(Recording, ValuesTheGameWouldRefuseAreRefusedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"pass dialog=difficulty:-7", "the difficulty is 1 to 5: -7"},
        {"pass dialog=difficulty:6", "the difficulty is 1 to 5"},
        {"pass dialog=hiscore:Elevenchars", "a name is at most 10 characters"},
        {"pass dialog=hiscore:Ann%0a", "no control characters"},
        {"pass dialog=hiscore:%f0%9f%99%82", "characters hiscore.dat can keep"},
        {"pass rnd=nan", "not a random draw: nan"},
        {"pass rnd=inf", "not a random draw"},
        {"pass rnd=0x1p-2", "not a random draw"},
        {"pass repeat=0x10", "not a number: 0x10"},
        {"pass open=hiscore.dat%00.spg", "a file name holds no control characters"},
        {"pass save=a%1b[2J.spg", "a file name holds no control characters"},
        {"pass read=%0a:00", "a file name holds no control characters"},
        {"pass device=mouse", "unknown device: mouse"},
    };
    for (const auto& [line, refusal] : cases) {
        SCOPED_TRACE(line);
        try {
            ParseReplayScript(std::string("version 1\n") + line + "\n");
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line 2: "), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(refusal), std::string::npos) << error.what();
        }
    }
    // Read as decimal, as they are written: a leading zero is no octal.
    const ReplayScript script = ParseReplayScript("pass repeat=08 joy=010,20,0\n");
    EXPECT_EQ(script.steps[0].repeat, 8);
    EXPECT_EQ(script.steps[0].joystick->x, 10u);
}

// A mistake is quoted with every byte a terminal could act on escaped, and
// a huge one is cut short.
TEST(Recording, AMistakeIsQuotedEscapedAndShort) {
    try {
        ParseReplayScript("pass keys=\x1b]0;owned\x07" + std::string(10000, 'x') + "\n");
        FAIL() << "taken";
    } catch (const std::runtime_error& error) {
        const std::string what = error.what();
        EXPECT_EQ(what.find('\x1b'), std::string::npos);
        EXPECT_EQ(what.find('\x07'), std::string::npos);
        EXPECT_NE(what.find("\\x1b]0;owned\\x07"), std::string::npos) << what;
        EXPECT_LT(what.size(), 200u);
    }
}

// Runs `text` as the program replays a recording, over `fp`, until the
// game ends the program; its exit code.
int ReplayAsTheProgramDoes(FakePlatform& fp, const std::string& text, SessionLayer& layer) {
    fp.addGamePictures();
    ReplayScript script;
    EXPECT_EQ(ReadRecordingText("a.rec", text, script), "");
    layer.Replay(script);
    frmMain form(layer.platform());
    layer.platform().window.setEventHandler(&form);
    layer.Attach(form);
    try {
        form.Form_Load();
    } catch (const ProgramEnded& ended) {
        return ended.exitCode;
    }
    ADD_FAILURE() << "the replay never ended";
    return -1;
}

bool ReachesATerminalSafely(const std::string& line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A recording that misfits at every pass (presses on a closed dialog by the
// thousand, draws never used) keeps a hundred problems, tells them and one
// line more, and counts the rest; unused draws wait for one pass at most.
TEST(Playback, AFloodOfProblemsIsBoundedInMemoryAndInTheLog) {
    std::string pass = "pass repeat=3";
    for (size_t i = 0; i < kMostPerPass; ++i) pass += " dialog=hiscore-close";
    pass += " rnd=0.5";
    for (size_t i = 1; i < kMostPerPass; ++i) pass += ",0.5";
    FakePlatform fp;
    SessionLayer layer(fp.platform, "test");
    EXPECT_EQ(ReplayAsTheProgramDoes(fp, "version 1\n" + pass + "\n", layer), 0);

    SessionPlayer& player = *layer.player();
    EXPECT_EQ(player.problems.size(), SessionPlayer::kMostProblemsKept);
    EXPECT_EQ(player.problemCount(), 3 * kMostPerPass);
    EXPECT_LE(player.queuedRandoms().size(), kMostPerPass);
    ASSERT_EQ(fp.log.lines.size(), SessionPlayer::kMostProblemsKept + 2);
    EXPECT_NE(fp.log.lines[100].find("only the first 100 are told"), std::string::npos) << fp.log.lines[100];
    EXPECT_NE(fp.log.lines[101].find(std::to_string(3 * kMostPerPass) + " times in all"), std::string::npos)
        << fp.log.lines[101];
}

// Bytes of the recording reach the terminal escaped; a replay the game
// cannot go on with (its high score file unreadable, as recorded) ends with
// a box that says why, not in silence.
TEST(Playback, AReplayThatCannotGoOnSaysWhyInABoxAndTheLogStaysClean) {
    const std::string recording =
        "version 1\n"
        "game %1b]0;pwned%07\n"
        "startup exists=/data/hiscore.dat:1 read=/data/hiscore.dat:!5:%1b[2Jwiped%07\n"
        "pass\n";
    FakePlatform fp;
    SessionLayer layer(fp.platform, "test");
    EXPECT_EQ(ReplayAsTheProgramDoes(fp, recording, layer), 1);

    ASSERT_FALSE(fp.messages.shown.empty()) << "the end must be told in a box";
    const std::string box = fp.messages.shown.back().text;
    EXPECT_NE(box.find("The replay cannot go on"), std::string::npos) << box;
    EXPECT_NE(box.find("read the high score file"), std::string::npos) << box;
    EXPECT_NE(box.find("\\x1b[2Jwiped\\x07"), std::string::npos) << box;
    EXPECT_EQ(box.find('\x1b'), std::string::npos);
    ASSERT_FALSE(fp.log.lines.empty());
    for (const std::string& line : fp.log.lines) EXPECT_TRUE(ReachesATerminalSafely(line)) << line;
    EXPECT_NE(fp.log.lines.front().find("version \\x1b]0;pwned\\x07;"), std::string::npos) << fp.log.lines.front();
}

// The same caps wherever a recording comes from; one without a pass of the
// game is no replay.
TEST(Playback, ARecordingIsReadWithTheCapsOfEveryPlatform) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "cannot replay a.rec: it holds no pass of the game"},
        {"version 1\nstartup menu=NewGame\n", "cannot replay a.rec: it holds no pass of the game"},
        {std::string(kLargestRecording + 1, '#'), "cannot open a.rec: it is more than the 8 MiB the game reads"},
        {"version 1\npass keys=jump\n", "cannot replay a.rec: replay script line 2: unknown key: jump"},
        {"pass " + std::string(kLongestLine, 'x') + "\n", "is longer than any pass"},
        {"version 1\npass\n", ""},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        ReplayScript script;
        const std::string found = ReadRecordingText("a.rec", text, script);
        if (problem.empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find(problem), std::string::npos) << found;
        }
    }
}

}  // namespace

namespace {

// The words recordings already hold: renaming a menu item in the table
// would make every recording that used it unreadable.
TEST(Recording, MenuWordsAreTheGamesCommandsAndNothingElse) {
    const std::pair<const char*, MenuItem> released[] = {
        {"NewGame", MenuItem::NewGame},   {"Pause", MenuItem::Pause},         {"Save", MenuItem::Save},
        {"Load", MenuItem::Load},         {"Exit", MenuItem::Exit},           {"Difficulty", MenuItem::Difficulty},
        {"Joystick", MenuItem::Joystick}, {"Music", MenuItem::MIDI},          {"Gradients", MenuItem::Gradients},
        {"Debug", MenuItem::Debug},       {"HowToPlay", MenuItem::HowToPlay}, {"About", MenuItem::About},
    };
    for (const auto& [word, item] : released) {
        SCOPED_TRACE(word);
        EXPECT_EQ(MenuItemByName(word), item);
        EXPECT_EQ(MenuItemName(item), word);
    }
    // The window's own items never reach the game, so a recording cannot name them.
    for (const char* word :
         {"Keys", "WholeMultiplesOnly", "RecordSession", "SaveRecording", "ReplayRecording", "ShareSession", "MIDI"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(MenuItemByName(word), std::nullopt);
        EXPECT_THROW(ParseReplayStepText(1, std::string("menu=") + word), std::runtime_error);
    }
}

}  // namespace
