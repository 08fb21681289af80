// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/tunegen/smf.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Writes a MIDI variable-length number: seven bits per byte, the most significant group first,
// with 0x80 set on every byte but the last. For example, 200 splits into groups 0x48 and 0x01 and
// is written as 0x81 0x48. Zero still writes one byte, because the loop runs at least once. Five
// groups cover all 32 bits.
void appendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Writes the lowest `bytes` bytes of the value, high byte first, so 6 with four bytes gives 00 00
// 00 06.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

// A meta event is 0xFF, its type, the data length as a variable-length number, and then the data.
std::vector<uint8_t> metaEvent(uint8_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes{0xFF, type};
    appendVariableLength(bytes, static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Channel messages put the channel in the low nibble of the status byte, and data bytes carry only
// seven bits, so larger values would corrupt the stream.
void checkChannelData(uint8_t channel, uint8_t a, uint8_t b) {
    if (channel > 15 || a > 127 || b > 127) throw std::invalid_argument("MIDI channel or data byte out of range");
}

}  // namespace

MidiTrack::MidiTrack(const std::string& name) {
    // The track name goes at tick 0 as a Setup event, so it comes before any note at that tick.
    add(0, Order::Setup, metaEvent(0x03, std::vector<uint8_t>(name.begin(), name.end())));
}

void MidiTrack::add(uint32_t tick, Order order, std::vector<uint8_t> bytes) {
    events_.push_back(Event{tick, order, std::move(bytes)});
    // Every event, note-offs included, pushes the track's end forward, so the end never falls
    // before the last event.
    endTick_ = std::max(endTick_, tick);
}

void MidiTrack::tempo(uint32_t tick, uint32_t microsPerQuarter) {
    // Stores the low 24 bits as three big-endian bytes; 120 beats per minute is 500000 µs, written
    // as 07 A1 20.
    add(tick, Order::Setup,
        metaEvent(0x51, {uint8_t(microsPerQuarter >> 16), uint8_t(microsPerQuarter >> 8), uint8_t(microsPerQuarter)}));
}

void MidiTrack::timeSignature(uint32_t tick, uint8_t beatsPerBar, uint8_t beatUnitPowerOfTwo) {
    // The beat unit is a power of two, so 4/4 is passed as 4, 2. The constant 24 is MIDI clocks
    // per metronome click, and 8 is thirty-second notes per quarter.
    add(tick, Order::Setup, metaEvent(0x58, {beatsPerBar, beatUnitPowerOfTwo, 24, 8}));
}

void MidiTrack::keySignature(uint32_t tick, int8_t sharps, bool minor) {
    // Flats are negative counts, so -1 is stored as the byte 0xFF.
    add(tick, Order::Setup, metaEvent(0x59, {static_cast<uint8_t>(sharps), uint8_t(minor ? 1 : 0)}));
}

void MidiTrack::program(uint32_t tick, uint8_t channel, uint8_t gmProgram) {
    checkChannelData(channel, gmProgram, 0);
    add(tick, Order::Setup, {uint8_t(0xC0 | channel), gmProgram});
}

void MidiTrack::control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value) {
    checkChannelData(channel, controller, value);
    add(tick, Order::Setup, {uint8_t(0xB0 | channel), controller, value});
}

void MidiTrack::note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity) {
    checkChannelData(channel, key, velocity);
    // A note-on with velocity 0 would act as a note-off, so both it and a zero-length note are
    // refused.
    if (length == 0 || velocity == 0) throw std::invalid_argument("a note needs a length and a velocity");
    add(tick, Order::NoteOn, {uint8_t(0x90 | channel), key, velocity});
    // The release goes length ticks later with a middle release velocity, and it is sorted ahead
    // of any new strike at that tick.
    add(tick + length, Order::NoteOff, {uint8_t(0x80 | channel), key, 64});
}

void MidiTrack::endAt(uint32_t tick) { endTick_ = std::max(endTick_, tick); }

std::vector<uint8_t> MidiTrack::encode() const {
    std::vector<Event> sorted = events_;
    // Sorting by tick and then by Order puts releases first; the stable sort keeps events of equal
    // tick and order in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& event : sorted) {
        // Delta times are measured from the previous event and cannot go negative after the sort.
        appendVariableLength(body, event.tick - now);
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    // endTick_ is at least the last event's tick, so the end-of-track delta is never negative.
    appendVariableLength(body, endTick_ - now);
    const std::vector<uint8_t> endOfTrack = metaEvent(0x2F, {});
    body.insert(body.end(), endOfTrack.begin(), endOfTrack.end());

    std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
    // The chunk length counts the body only, not the 'MTrk' tag or the length field itself.
    appendBigEndian(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<uint8_t> encodeSmf(uint16_t ticksPerQuarter, const std::vector<MidiTrack>& tracks) {
    std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
    // Writes the header length (always 6), format 1, the track count and ticks per quarter note,
    // all big-endian.
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 1, 2);
    appendBigEndian(file, static_cast<uint32_t>(tracks.size()), 2);
    appendBigEndian(file, ticksPerQuarter, 2);
    for (const MidiTrack& track : tracks) {
        const std::vector<uint8_t> chunk = track.encode();
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}
