// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "app/session_files.h"
#include "platform/input.h"
#include "tests/platform/child_process.h"
#include "tests/scratch_folder.h"

namespace {

TEST(CommandLine, EachFormIsReadOrRefused) {
    struct Case {
        std::vector<std::string> arguments;
        CommandLine::Action action;
        // Defaults to empty so that only the --replay-link cases need a sixth value; every other
        // case expects no link.
        std::string record, replay, problem, link = "";
    };
    // Cases worth noting: "--record=a b.rec" keeps the space because everything after '=' is the
    // value; "--replay=" with an empty value is refused like a missing one; "--recorder" is not
    // taken as a longer spelling of "--record"; a single-dash word such as "-platform" is refused,
    // not passed on; any two of the three sources are refused together.
    const Case cases[] = {
        {{}, CommandLine::Play, "", "", ""},
        {{"--help"}, CommandLine::ShowHelp, "", "", ""},
        {{"-h"}, CommandLine::ShowHelp, "", "", ""},
        {{"--version"}, CommandLine::ShowVersion, "", "", ""},
        {{"--record", "a.rec"}, CommandLine::Play, "a.rec", "", ""},
        {{"--record=a b.rec"}, CommandLine::Play, "a b.rec", "", ""},
        {{"--replay", "b.rec"}, CommandLine::Play, "", "b.rec", ""},
        {{"--replay=b.rec"}, CommandLine::Play, "", "b.rec", ""},
        {{"--record"}, CommandLine::Refuse, "", "", "option '--record' needs a file name"},
        {{"--replay="}, CommandLine::Refuse, "", "", "option '--replay' needs a file name"},
        {{"--recorder"}, CommandLine::Refuse, "", "", "unknown option '--recorder'"},
        {{"-platform", "xcb"}, CommandLine::Refuse, "", "", "unknown option '-platform'"},
        {{"game.rec"}, CommandLine::Refuse, "", "", "unexpected argument 'game.rec'"},
        {{"--record", "a", "--replay", "b"},
         CommandLine::Refuse,
         "",
         "",
         "--record, --replay and --replay-link cannot be used together"},
        {{"--replay-link", "http://x/#session=AA"}, CommandLine::Play, "", "", "", "http://x/#session=AA"},
        {{"--replay-link=session=AA"}, CommandLine::Play, "", "", "", "session=AA"},
        {{"--replay-link"}, CommandLine::Refuse, "", "", "option '--replay-link' needs a link"},
        {{"--replay", "b", "--replay-link", "session=AA"},
         CommandLine::Refuse,
         "",
         "",
         "--record, --replay and --replay-link cannot be used together"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Builds a space-separated copy of the arguments, such as "--record a ", so a failing
        // expectation names the case it came from.
        for (const std::string& argument : c.arguments) shown += argument + " ";
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.problem, c.problem) << shown;
        // A refused line is checked only for its action and problem, so its path and link fields
        // may hold anything.
        if (c.action == CommandLine::Refuse) continue;
        EXPECT_EQ(line.recordPath, c.record) << shown;
        EXPECT_EQ(line.replayPath, c.replay) << shown;
        EXPECT_EQ(line.replayLink, c.link) << shown;
    }
}

TEST(CommandLine, TheHelpNamesEveryOption) {
    // Each option must appear with its placeholder word ("FILE", "TEXT"), and the Ctrl+X key must
    // be named too.
    const std::string help = UsageText("skyplunge");
    for (const char* option :
         {"--record FILE", "--replay FILE", "--replay-link TEXT", "--help", "--version", "Ctrl+X"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

class RecordingFiles : public ::testing::Test {
protected:
    ScratchFolder scratch_{"sky-app-test"};
    // Members are set up in declaration order, so this must stay below scratch_, whose string() it
    // reads.
    const std::string dir_ = scratch_.string();
    // Creates or empties the named file under dir_ and returns its full path; the stream is a
    // temporary, so it is closed and the text written before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ + "/" + name) << text;
        return dir_ + "/" + name;
    }
    std::string Fifo(const std::string& name) {
        const std::string path = dir_ + "/" + name;
        // A failed mkfifo fails the test but the path is still returned, so the case then checks a
        // missing file instead.
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }
};

TEST_F(RecordingFiles, AFileThatCannotBeReplayedIsRefusedWithItsReason) {
    // Each path is paired with the exact message; the missing file's reason is the system's error
    // text.
    const std::pair<std::string, std::string> cases[] = {
        {dir_ + "/missing.rec", "cannot open " + dir_ + "/missing.rec: No such file or directory"},
        {dir_, "cannot open " + dir_ + ": it is a folder, not a file"},
        // Opened by name and read, a pipe would wait for a writer for ever.
        {Fifo("pipe.rec"), "cannot open " + dir_ + "/pipe.rec: it is a named pipe, not a regular file"},
        {Write("bad.rec", "version 1\ngame 2.6\npass keys=jump\n"),
         "cannot replay " + dir_ + "/bad.rec: replay script line 3: unknown key: jump"},
        {Write("empty.rec", ""), "cannot replay " + dir_ + "/empty.rec: it holds no pass of the game"},
    };
    for (const auto& [path, message] : cases) {
        ReplayScript script;
        std::string problem;
        // A fresh script and problem per case keep one case's result from leaking into the next.
        EXPECT_FALSE(LoadRecording(path, script, problem)) << path;
        EXPECT_EQ(problem, message);
    }
}

TEST_F(RecordingFiles, AGoodRecordingLoadsAndANewOneReplacesAnOldFile) {
    ReplayScript script;
    std::string problem;
    // The step's repeat count comes from "repeat=3" on the pass line.
    ASSERT_TRUE(LoadRecording(Write("good.rec", "version 1\npass keys=left repeat=3\n"), script, problem)) << problem;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].repeat, 3);

    {
        // The enclosing block destroys the writer, so the file is closed before it is read back
        // below.
        std::unique_ptr<RecordingFile> out = CreateRecording(dir_ + "/good.rec", problem);
        ASSERT_TRUE(out) << problem;
        out->stream() << "version 1\npass keys=right\n" << std::flush;
    }
    ASSERT_TRUE(LoadRecording(dir_ + "/good.rec", script, problem)) << problem;
    // Only the newly written pass is present, so creating a recording over good.rec replaced its
    // old pass instead of adding to it.
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].keys, std::vector<int>{vbKeyRight});
}

// A named pipe or a device given to --record is refused at once instead of
// blocking the program before its window; nothing is emptied on the way.
TEST_F(RecordingFiles, ANewRecordingIsARegularFileOrRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {Fifo("pipe.rec"), "cannot write " + dir_ + "/pipe.rec: it is a named pipe, not a regular file"},
        {"/dev/null", "cannot write /dev/null: it is a character device, not a regular file"},
        {dir_, "cannot write " + dir_ + ": it is a folder, not a file"},
        {dir_ + "/no/such/folder.rec", "cannot write " + dir_ + "/no/such/folder.rec: No such file or directory"},
    };
    for (const auto& [path, message] : cases) {
        std::string problem;
        EXPECT_FALSE(CreateRecording(path, problem)) << path;
        EXPECT_EQ(problem, message);
    }
}

// A recording of the largest size, in the shape that costs the most memory
// a byte (the shortest passes), is read within a few times its size; a
// larger one is refused before it is read.
TEST_F(RecordingFiles, ALargeRecordingIsReadInBoundedMemory) {
    std::string passes = "version 1\n";
    while (passes.size() < kLargestRecording - 16) passes += "pass\n";
    const std::string path = Write("long.rec", passes);
    // The returned string becomes outcome.answer: the problem on failure, otherwise the count of
    // passes.
    const child::Outcome outcome = child::Run([&] {
        ReplayScript script;
        std::string problem;
        if (!LoadRecording(path, script, problem)) return problem;
        return std::to_string(script.steps.size()) + " passes";
    });
    ASSERT_TRUE(outcome.finished);
    // "version 1\n" is 10 bytes and each pass 5, so a text of 10 + 5n bytes holds n passes; for 25
    // bytes, (25 - 10) / 5 gives 3.
    EXPECT_EQ(outcome.answer, std::to_string((passes.size() - 10) / 5) + " passes");
    // The limit is 64 MiB, written in KiB.
    EXPECT_LT(outcome.peakGrowthKiB, 64 * 1024) << "a recording of " << passes.size() << " bytes";

    ReplayScript script;
    std::string problem;
    // One byte over the largest size is enough; the '#' content is never judged, only the size.
    EXPECT_FALSE(LoadRecording(Write("huge.rec", std::string(kLargestRecording + 1, '#')), script, problem));
    EXPECT_NE(problem.find("more than the 8 MiB the game reads"), std::string::npos) << problem;
}

}  // namespace
