// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/command_line.h"

namespace {

// "--name=value" or "--name value": the value, or nothing when missing.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name) {
    // The '=' form matches only when the character right after the name is '=', so "--recordx" is
    // not taken as "--record"; "--record=a.rec" gives "a.rec", and "--record=" gives an empty
    // value, which the callers refuse.
    const std::string& argument = arguments[i];
    if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 && argument[name.size()] == '=') {
        return argument.substr(name.size() + 1);
    }
    // The separate form takes the next argument and advances the caller's index past it, so the
    // loop does not read it again; a name given last, with nothing after it, yields nothing.
    if (argument != name || i + 1 >= arguments.size()) return std::nullopt;
    return arguments[++i];
}

// Requiring exactly the name or the name followed by '=' keeps "--replay" from matching
// "--replay-link" or "--replay-link=x".
bool Names(const std::string& argument, const std::string& name) {
    return argument == name || argument.rfind(name + "=", 0) == 0;
}

CommandLine Refused(const std::string& problem) {
    CommandLine line;
    line.action = CommandLine::Refuse;
    line.problem = problem;
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help and version answer at once, whatever follows them, but a mistake earlier on the
        // line is refused before they are reached.
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::ShowHelp;
            return line;
        }
        if (argument == "--version") {
            line.action = CommandLine::ShowVersion;
            return line;
        }
        if (Names(argument, "--replay-link")) {
            const std::optional<std::string> link = OptionValue(arguments, i, "--replay-link");
            if (!link || link->empty()) return Refused("option '--replay-link' needs a link");
            line.replayLink = *link;
            continue;
        }
        if (Names(argument, "--record") || Names(argument, "--replay")) {
            // "--record" and "--replay" are both eight characters long, so the first eight
            // characters give the option's name in either form: "--replay=x.rec" gives "--replay".
            const std::string name = argument.substr(0, 8);
            const std::optional<std::string> path = OptionValue(arguments, i, name);
            if (!path || path->empty()) return Refused("option '" + name + "' needs a file name");
            (name == "--record" ? line.recordPath : line.replayPath) = *path;
            continue;
        }
        // The first argument that is not an option stops the parse. A lone "-" counts as an
        // unknown option, and an empty argument as an unexpected one.
        if (!argument.empty() && argument[0] == '-') return Refused("unknown option '" + argument + "'");
        return Refused("unexpected argument '" + argument + "'");
    }
    // Each set field counts as one. Giving the same option twice leaves only the later value, so
    // "--record a --record b" is one session, written to b.
    const int sessions = !line.recordPath.empty() + !line.replayPath.empty() + !line.replayLink.empty();
    if (sessions > 1) return Refused("--record, --replay and --replay-link cannot be used together");
    return line;
}

// The program's name is put into the first line only; the rest of the text is fixed.
std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [OPTION]\n"
           "Skyplungers, a skydiving game: steer with the arrow keys, open the parachute\n"
           "with Space and land in the target.\n"
           "\n"
           "  --record FILE  write every input of the session to FILE as it is played\n"
           "  --replay FILE  play the session recorded in FILE on the window, at its\n"
           "                 pace; the keyboard is ignored except Ctrl+X (Exit Game),\n"
           "                 and the program ends when the recording does\n"
           "  --replay-link TEXT  replay the session of a link made by Game > Share This\n"
           "                 Session... (TEXT the whole link or only its #session= part);\n"
           "                 a link that cannot be replayed is told in a box, then the\n"
           "                 game starts as usual\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Exit status: 0 when the game was left with Exit Game or a replay ended,\n"
           "1 when a file could not be used, 2 for a mistake on the command line.\n";
}
