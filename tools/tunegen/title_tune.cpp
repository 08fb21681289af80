// SPDX-License-Identifier: GPL-2.0-or-later
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tunegen/arrangement.h"
#include "tools/tunegen/notation.h"
#include "tools/tunegen/tunes.h"

namespace {

struct Chord {
    std::string_view name;
    // The root, fifth and octave are the bass pitches; the voicing is played as a chord on the pad
    // and piano.
    std::string_view root, fifth, octave;  // bass notes
    std::string_view voicing;              // pad and piano, close around middle C
};

// Progression tokens look chords up by name, so a new chord name needs a row here.
constexpr Chord kChords[] = {
    {"G", "G2", "D3", "G3", "G3+B3+D4"}, {"D", "D2", "A2", "D3", "F#3+A3+D4"}, {"Em", "E2", "B2", "E3", "G3+B3+E4"},
    {"C", "C2", "G2", "C3", "G3+C4+E4"}, {"Am", "A2", "E3", "A3", "A3+C4+E4"},
};

const Chord& chordNamed(std::string_view name) {
    for (const Chord& chord : kChords)
        if (chord.name == name) return chord;
    // An unknown name throws instead of leaving a silent gap in the section.
    throw std::invalid_argument("unknown chord " + std::string(name));
}

enum class Feel { Intro, Drive, Bridge };

struct Section {
    Feel feel;
    std::string_view progression;  // chord:steps, e.g. "G:16 C:8 D:8"
    std::string_view melody;
};

struct ChordSpan {
    const Chord* chord;
    uint32_t steps;
};

// Splits on spaces and skips empty tokens, so double spaces do no harm. "C:8" becomes the chord C
// lasting 8 steps; a token with no number makes std::stoul throw.
std::vector<ChordSpan> parseProgression(std::string_view progression) {
    std::vector<ChordSpan> spans;
    size_t pos = 0;
    while (pos < progression.size()) {
        size_t end = progression.find(' ', pos);
        if (end == std::string_view::npos) end = progression.size();
        const std::string_view token = progression.substr(pos, end - pos);
        pos = end + 1;
        if (token.empty()) continue;
        const size_t colon = token.find(':');
        spans.push_back({&chordNamed(token.substr(0, colon)),
                         static_cast<uint32_t>(std::stoul(std::string(token.substr(colon + 1))))});
    }
    return spans;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

// Eighth notes on the root with an octave or fifth leap: the engine of the theme.
// The bridge breathes with longer notes.
std::string bassFor(const Chord& c, uint32_t steps, Feel feel) {
    const std::string r(c.root), f(c.fifth), o(c.octave);
    // Each branch fills only 8 or 16 steps. Because playSection advances time by the bass line, a
    // span of any other length would throw the sections out of step. The bridge 16-step figure is
    // 6+2+4+4.
    if (feel == Feel::Bridge)
        return steps == 16 ? join({r, ":6 ", r, ":2 ", f, ":4 ", o, ":4 "}) : join({r, ":6 ", r, ":2 "});
    // Eight steps of root, root, fifth, root; a 16-step span puts an octave-leap half in front of
    // it.
    const std::string secondHalf = join({r, ":2 ", r, ":2 ", f, ":2 ", r, ":2 "});
    if (steps == 8) return secondHalf;
    return join({r, ":2 ", r, ":2 ", o, ":2 ", r, ":2 ", secondHalf});
}

// Off-beat piano chords push the theme; the bridge has a syncopated figure.
std::string compFor(const Chord& c, uint32_t steps, Feel feel) {
    const std::string v(c.voicing);
    std::string line;
    // Writes one 8-step figure per half span. Outside the bridge the chord falls on steps 2 and 6
    // of each half, off the beat; in the bridge it is held 6 steps and restruck for 2.
    for (uint32_t half = 0; half < steps / 8; ++half)
        line += feel == Feel::Bridge ? join({v, ":6 ", v, ":2 "}) : join({"r:2 ", v, ":2 r:2 ", v, ":2 "});
    return line;
}

struct Grooves {
    std::string_view kick, snare, hat;
};

// Each string is one bar of sixteenth steps, read by playPattern.
constexpr Grooves kIntroGroove{"X.......X.......", "................", "x.x.x.x.x.x.x.x."};
constexpr Grooves kDriveGroove{"X.......X.x.....", "....X.......X...", "x.x.x.x.x.x.x.x."};
constexpr Grooves kBridgeGroove{"X.........X.....", "........X.......", "x.x.x.x.x.x.x.x."};
// The fill ends in a snare roll that leads into the next section.
constexpr Grooves kFill{"X.......X.......", "....X.....x.xxXX", "x.x.x.x.x.x....."};

const Grooves& grooveFor(Feel feel, uint32_t bar, uint32_t bars) {
    // The fill takes the last bar of every section; the intro plays its lighter groove for only
    // two bars before it drives.
    if (bar + 1 == bars) return kFill;
    if (feel == Feel::Intro) return bar < 2 ? kIntroGroove : kDriveGroove;
    return feel == Feel::Bridge ? kBridgeGroove : kDriveGroove;
}

// Six bars of 16 steps. Each theme adds two bars, giving 128 steps to match the eight 16-step
// chords of kThemeProgression.
constexpr std::string_view kThemeOpening =
    "B4:4 D5:4 G5:6 F#5:2 | A5:4 F#5:4 D5:8 | E5:4 G5:4 B5:6 A5:2 | G5:6 E5:2 C5:8 | "
    "B4:2 D5:2 G5:4 B5:4 A5:4 | A5:4 F#5:2 E5:2 D5:8 | ";
constexpr std::string_view kThemeProgression = "G:16 D:16 Em:16 C:16 G:16 D:16 C:16 D:16";

struct Parts {
    MidiTrack lead, pad, comp, bass, drums;
};

// MIDI channels, one per pitched part; drums use kDrumChannel.
constexpr uint8_t kLead = 0, kPad = 1, kComp = 2, kBass = 3;

uint32_t playSection(Parts& parts, uint32_t start, const Section& section) {
    uint32_t tick = start;
    // Pad, piano and bass play each chord span together; only the bass line's end sets the next
    // span's start.
    for (const ChordSpan& span : parseProgression(section.progression)) {
        const std::string chordLine = join({span.chord->voicing, ":", std::to_string(span.steps)});
        // A 100 percent gate holds the pad chord, without a break, across the whole span.
        playLine({parts.pad, kPad, kStep, 100}, tick, chordLine, section.feel == Feel::Bridge ? 84 : 64);
        playLine({parts.comp, kComp, kStep, 70}, tick, compFor(*span.chord, span.steps, section.feel), 72);
        tick = playLine({parts.bass, kBass, kStep, 85}, tick, bassFor(*span.chord, span.steps, section.feel), 100);
    }
    // Whole bars only, so any steps past the last full bar get no drums.
    const uint32_t bars = (tick - start) / kBar;
    const Voice drums{parts.drums, kDrumChannel, kStep};
    for (uint32_t bar = 0; bar < bars; ++bar) {
        const Grooves& groove = grooveFor(section.feel, bar, bars);
        const uint32_t barStart = start + bar * kBar;
        playPattern(drums, barStart, groove.kick, gm::Kick, 100);
        playPattern(drums, barStart, groove.snare, gm::Snare, 92);
        playPattern(drums, barStart, groove.hat, gm::ClosedHat, 60);
        if (section.feel == Feel::Bridge) playPattern(drums, barStart, "..............x.", gm::OpenHat, 56);
    }
    // A single-step crash marks the start of each section.
    playPattern(drums, start, "X", gm::Crash, 86);
    // The melody may be shorter than the chords but never longer. When it is too long, its notes
    // are already on the track when this throws.
    if (playLine({parts.lead, kLead, kStep}, start, section.melody, 100) > tick)
        throw std::logic_error("melody longer than its chords");
    return tick;
}

}  // namespace

std::vector<uint8_t> composeTitleTune() {
    // The three themes share the opening six bars and differ only in their last two.
    const std::string themeA1 = join({kThemeOpening, "E5:4 G5:4 C6:4 B5:2 A5:2 | A5:8 r:4 D5:4"});
    const std::string themeA2 = join({kThemeOpening, "E5:4 G5:4 A5:4 G5:2 E5:2 | F#5:8 D5:4 F#5:4"});
    const std::string themeA3 = join({kThemeOpening, "E5:4 G5:4 A5:4 F#5:4 | G5:12 r:4"});
    const Section sections[] = {
        {Feel::Intro, "G:16 D:16 Em:16 C:16", "r:64"},
        {Feel::Drive, kThemeProgression, themeA1},
        {Feel::Drive, kThemeProgression, themeA2},
        {Feel::Bridge, "Em:16 C:16 G:16 D:16 Em:16 C:16 Am:16 D:16",
         "B5:8 G5:4 E5:4 | G5:8 E5:4 C5:4 | D5:4 G5:4 B5:8 | A5:12 F#5:4 | "
         "G5:6 A5:2 B5:4 G5:4 | E5:4 G5:4 C6:8 | C6:4 B5:4 A5:4 E5:4 | A5:4 F#5:4 D5:8"},
        {Feel::Drive, "G:16 D:16 Em:16 C:16 G:16 D:16 C:8 D:8 G:16", themeA3},
    };

    MidiTrack conductor = conductorTrack("Skyplungers", 120, 1);
    Parts parts{instrumentTrack("Lead", kLead, gm::SquareLead, 92, 64, 50),
                instrumentTrack("Strings", kPad, gm::Strings, 76, 36, 70),
                instrumentTrack("Piano", kComp, gm::ElectricPiano, 76, 92),
                instrumentTrack("Bass", kBass, gm::FingerBass, 108, 64, 20),
                instrumentTrack("Drums", kDrumChannel, 0, 100, 64, 30)};
    uint32_t tick = 0;
    // Each section starts where the one before it ended.
    for (const Section& section : sections) tick = playSection(parts, tick, section);

    std::vector<MidiTrack> tracks{conductor, parts.lead, parts.pad, parts.comp, parts.bass, parts.drums};
    // Every track gets the same end, so all tracks finish together at the tune's last tick.
    for (MidiTrack& track : tracks) track.endAt(tick);
    return encodeSmf(kTicksPerQuarter, tracks);
}
