// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One track of a standard MIDI file, filled in any order and written sorted by time.
class MidiTrack {
public:
    explicit MidiTrack(const std::string& name);

    void tempo(uint32_t tick, uint32_t microsPerQuarter);
    void timeSignature(uint32_t tick, uint8_t beatsPerBar, uint8_t beatUnitPowerOfTwo);
    void keySignature(uint32_t tick, int8_t sharps, bool minor);
    void program(uint32_t tick, uint8_t channel, uint8_t gmProgram);
    void control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value);
    void note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity);
    // Where the track ends; the tune's length is the latest end of its tracks.
    void endAt(uint32_t tick);

    // The MTrk chunk: header, length and the events with delta times.
    std::vector<uint8_t> encode() const;

private:
    // At one tick, releases go before set-up, set-up before new notes, so a
    // repeated key is released before it strikes again and sounds with its instrument.
    enum class Order : uint8_t { NoteOff, Setup, NoteOn };
    struct Event {
        uint32_t tick;
        Order order;
        std::vector<uint8_t> bytes;
    };
    void add(uint32_t tick, Order order, std::vector<uint8_t> bytes);

    std::vector<Event> events_;
    uint32_t endTick_ = 0;
};

// A format-1 standard MIDI file: the first track carries tempo and metre by convention.
std::vector<uint8_t> encodeSmf(uint16_t ticksPerQuarter, const std::vector<MidiTrack>& tracks);
