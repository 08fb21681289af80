// SPDX-License-Identifier: GPL-2.0-or-later
#include "session_trace.h"

#include <cstdio>
#include <sstream>

#include "game/landing_targets.h"

// Maps a GameState code to its screen name for the trace; any other code prints as "State"
// followed by its number, so 7 becomes "State7" instead of being dropped.
std::string StateName(int16_t gameState) {
    switch (gameState) {
        case StateTitle: return "Title";
        case StateJump: return "Jump";
        case StateComplete: return "Complete";
        case StateIntro: return "Intro";
        case StateSelect: return "Select";
        default: return "State" + std::to_string(gameState);
    }
}

// Copies the form's fields after a pass into a plain record; drew is passed in because the form
// only holds the state the pass left behind. The three lists and verdict stay empty here for the
// caller to fill.
TraceState CaptureState(int pass, int16_t drew, const frmMain& form, const ModelessDialogs& dialogs) {
    TraceState state;
    state.pass = pass;
    state.drew = drew;
    state.gameState = form.GameState;
    state.level = form.Level;
    state.score = form.Score;
    state.scrollX = form.ScrollX;
    state.scrollY = form.ScrollY;
    state.mapWidth = form.MapWidth;
    state.mapHeight = form.MapHeight;
    // Compared with the game's True value, so any other stored value reads as false.
    state.chuteOpen = form.ChuteOpen == True;
    state.landed = form.Landed == True;
    state.warningSize = form.WarningSize;
    state.fallerWidth = form.Player.Width;
    state.highScore = form.HighScore;
    state.difficulty = form.Difficulty;
    state.highScoreDialog = dialogs.highScoreOpen();
    state.difficultyDialog = dialogs.difficultyOpen();
    return state;
}

namespace {

// One text for the two dialog flags, so EventsOf can compare them as a pair and report a single
// dialogs= entry.
std::string DialogNames(const TraceState& s) {
    if (!s.highScoreDialog && !s.difficultyDialog) return "-";
    if (s.highScoreDialog && s.difficultyDialog) return "hiscore,difficulty";
    return s.highScoreDialog ? "hiscore" : "difficulty";
}

// Wraps a message box text in quotes and writes each newline as backslash-n, so a box of several
// lines still stays on one trace line.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    return quoted + "\"";
}

// Reaching the ground is judged by mapHeight alone, at or above kGroundSize.
bool AtGround(const TraceState& s) { return s.mapHeight >= kGroundSize; }

// The events of a pass against the pass before it (or none, on the first).
std::string EventsOf(const TraceState* before, const TraceState& s) {
    std::ostringstream events;
    // Compares one member through a pointer to member; with no earlier pass every field counts as
    // changed, so the first line lists the whole state.
    const auto changed = [&](auto field) { return !before || before->*field != s.*field; };
    if (changed(&TraceState::drew)) events << " screen=" << StateName(s.drew);
    if (changed(&TraceState::gameState)) events << " state=" << StateName(s.gameState);
    if (changed(&TraceState::level)) events << " level=" << s.level;
    // Reports only a crossing of kGroundSize, either way, as ground or aloft, not each change of
    // mapHeight.
    if (!before || AtGround(*before) != AtGround(s)) events << (AtGround(s) ? " ground" : " aloft");
    if (changed(&TraceState::chuteOpen)) events << " chute=" << (s.chuteOpen ? "open" : "closed");
    // The verdict is printed only on the pass where landed turns true, as "landed=<verdict>" when
    // one was recorded.
    if (changed(&TraceState::landed)) {
        events << (s.landed ? " landed" : " unjudged");
        if (s.landed && !s.verdict.empty()) events << "=" << s.verdict;
    }
    if (changed(&TraceState::highScore)) events << " hi=" << s.highScore;
    if (changed(&TraceState::difficulty)) events << " diff=" << s.difficulty;
    if (!before || DialogNames(*before) != DialogNames(s)) events << " dialogs=" << DialogNames(s);
    // These lists hold what this pass alone did, so any entry makes the pass an event, whatever
    // the pass before held.
    for (const std::string& box : s.boxesShown) events << " box=" << Quoted(box);
    for (const std::string& file : s.filesWritten) events << " wrote=" << file;
    for (const std::string& setting : s.settingsSaved) events << " saved=" << setting;
    return events.str();
}

// Follows the events after a bar on every event line, whether or not these values changed.
std::string Measures(const TraceState& s) {
    std::ostringstream line;
    line << " | score=" << s.score << " scroll=" << s.scrollX << "," << s.scrollY << " map=" << s.mapWidth << "x"
         << s.mapHeight << " warning=" << s.warningSize << " faller=" << s.fallerWidth;
    return line.str();
}

// FNV-1a over the whole-state lines of the passes between two events.
class Digest {
public:
    // Hashes the line plus a newline so line boundaries count: "ab" then "c" differs from "a" then
    // "bc". Each byte is xored in before the multiply, and each line adds one pass.
    void add(const std::string& line) {
        for (char c : line + "\n") {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 16777619u;
        }
        ++passes_;
    }
    int passes() const { return passes_; }
    std::string hex() const {
        char text[9];
        // Eight hex digits and the terminating zero fill the nine-byte buffer exactly.
        std::snprintf(text, sizeof text, "%08x", hash_);
        return text;
    }

private:
    uint32_t hash_ = 2166136261u;
    int passes_ = 0;
};

}  // namespace

std::string FormatTrace(const TraceState& s) {
    std::ostringstream line;
    // The booleans print as 0 or 1.
    line << "pass " << s.pass << " drew=" << StateName(s.drew) << " state=" << StateName(s.gameState)
         << " level=" << s.level << " score=" << s.score << " scroll=" << s.scrollX << "," << s.scrollY
         << " map=" << s.mapWidth << "x" << s.mapHeight << " chute=" << s.chuteOpen << " landed=" << s.landed
         << " warning=" << s.warningSize << " faller=" << s.fallerWidth << " hi=" << s.highScore
         << " diff=" << s.difficulty << " dialogs=" << DialogNames(s);
    return line.str();
}

// Walks the passes in order, comparing each with the one before; a run of passes without events
// goes into one Digest, which is written out just before the next event line.
std::vector<std::string> FormatEventTrace(const std::vector<TraceState>& states) {
    std::vector<std::string> lines;
    Digest quiet;
    int quietFrom = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        const TraceState& s = states[i];
        const std::string events = EventsOf(i == 0 ? nullptr : &states[i - 1], s);
        // A quiet pass is folded into the digest unless it is the last, which always gets its own
        // line, with "last" when it has no events.
        if (events.empty() && i + 1 < states.size()) {
            // Remembers the first pass number of the current quiet run.
            if (quiet.passes() == 0) quietFrom = s.pass;
            quiet.add(FormatTrace(s));
            continue;
        }
        if (quiet.passes() > 0) {
            // Example: events at passes 4 and 8 with 5 to 7 quiet gives "  passes 5-7: 3 without
            // events, digest …" before the pass 8 line; a single quiet pass 5 gives "  pass 5
            // without events, digest …". The range ends at the current pass minus one, so pass
            // numbers are expected to run consecutively.
            const std::string span = quiet.passes() == 1
                                         ? "pass " + std::to_string(quietFrom)
                                         : "passes " + std::to_string(quietFrom) + "-" + std::to_string(s.pass - 1) +
                                               ": " + std::to_string(quiet.passes());
            lines.push_back("  " + span + " without events, digest " + quiet.hex());
            // Resets hash and count, so the next quiet run starts again from the FNV offset basis.
            quiet = Digest{};
        }
        lines.push_back("pass " + std::to_string(s.pass) + (events.empty() ? " last" : events) + Measures(s));
    }
    return lines;
}
