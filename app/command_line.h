// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's command line, read before anything of the window system
// starts, so that --help, --version and every mistake answer at once.
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum Action { Play, ShowHelp, ShowVersion, Refuse } action = Play;
    std::string recordPath;  // --record FILE
    std::string replayPath;  // --replay FILE
    std::string replayLink;  // --replay-link TEXT: a shared session's link
    std::string problem;     // Refuse: what is wrong, for standard error
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText(const std::string& program);
