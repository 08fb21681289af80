// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/tunegen/notation.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kStepsPerBeat = 4;
// In lines, notes on a beat gain half the accent and the other notes lose half. In patterns, 'X'
// gains the whole accent.
constexpr int kAccent = 10;

[[noreturn]] void badNotation(std::string_view what, std::string_view where) {
    throw std::invalid_argument(std::string(what) + ": \"" + std::string(where) + "\"");
}

std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Going on while start equals the size catches the last piece. Empty pieces are dropped, so
    // double spaces are harmless and empty text yields nothing.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The lower bound is 1 because a MIDI note-on with velocity 0 counts as a note-off.
uint8_t clampVelocity(int velocity) { return static_cast<uint8_t>(std::clamp(velocity, 1, 127)); }

uint32_t parseSteps(std::string_view digits, std::string_view token) {
    // Only plain digits are accepted, so signs and spaces are rejected before stoul.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        badNotation("bad length", token);
    return static_cast<uint32_t>(std::stoul(std::string(digits)));
}

}  // namespace

uint8_t keyNumber(std::string_view name) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The size check guarantees that name[1] exists for the accidental test.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') badNotation("bad key", name);
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    const std::string_view octaveText = name.substr(pos);
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '8') badNotation("bad octave", name);
    // Example: "F#5" gives semitone 6 and (5 + 1) × 12 + 6 = 78; "C4" gives 60.
    const int key = (octaveText[0] - '0' + 1) * 12 + semitone;
    if (key < 0 || key > 127) badNotation("key out of range", name);
    return static_cast<uint8_t>(key);
}

uint32_t playLine(const Voice& voice, uint32_t startTick, std::string_view line, uint8_t velocity) {
    uint32_t tick = startTick;
    for (std::string_view token : splitOn(line, ' ')) {
        // Bar lines are skipped and not checked, so they only help a reader.
        if (token == "|") continue;
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) badNotation("note without a length", token);
        const uint32_t length = parseSteps(token.substr(colon + 1), token) * voice.stepTicks;
        const std::string_view keys = token.substr(0, colon);
        if (keys != "r") {
            // The beat is counted from startTick, not from zero. With velocity 96, on-beat notes
            // strike at 101 and the others at 91.
            const bool onBeat = (tick - startTick) % (kStepsPerBeat * voice.stepTicks) == 0;
            const uint8_t strike = clampVelocity(velocity + (onBeat ? kAccent / 2 : -kAccent / 2));
            // The gate shortens the sound without moving the next note. For example, 2 steps of
            // 120 ticks at 80 percent sound for 192 ticks, and the result is never below 1.
            const uint32_t sounding = std::max<uint32_t>(1, length * voice.gatePercent / 100);
            // Every key of a '+' chord starts on the same tick with the same strike.
            for (std::string_view key : splitOn(keys, '+'))
                voice.track.note(tick, sounding, voice.channel, keyNumber(key), strike);
        }
        tick += length;
    }
    // The returned tick lets a caller chain another line where this one ends.
    voice.track.endAt(tick);
    return tick;
}

uint32_t playPattern(const Voice& voice, uint32_t startTick, std::string_view pattern, uint8_t key, uint8_t velocity) {
    uint32_t tick = startTick;
    for (char step : pattern) {
        // Bar marks and spaces do not advance time; every other character is exactly one step.
        if (step == '|' || step == ' ') continue;
        if (step == 'X' || step == 'x') {
            const uint8_t strike = clampVelocity(velocity + (step == 'X' ? kAccent : 0));
            // Each hit sounds for half a step, and at least one tick.
            voice.track.note(tick, std::max<uint32_t>(1, voice.stepTicks / 2), voice.channel, key, strike);
        } else if (step != '.') {
            badNotation("bad drum step", pattern);
        }
        tick += voice.stepTicks;
    }
    voice.track.endAt(tick);
    return tick;
}
