// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// One tune rendered into memory as 16-bit stereo frames, so that playing it,
// and playing it again, costs a copy instead of the synthesiser's work. The
// renderer appends frames while the audio thread may already play the start.
class TuneRecording {
public:
    explicit TuneRecording(std::vector<char> midi) : midi_(std::move(midi)) {}
    TuneRecording(const TuneRecording&) = delete;
    TuneRecording& operator=(const TuneRecording&) = delete;

    // The tune file it is made from.
    const std::vector<char>& midi() const { return midi_; }

    // Renderer side. Frames are interleaved left/right pairs.
    void append(const int16_t* stereo, size_t frames);
    // The tune's last tick sounds at `frame`; what follows is its dying away.
    void markEnd(size_t frame);
    // Nothing more will be appended.
    void finish();
    // Drops what was rendered, so that it can be rendered again from the start.
    void restart();
    size_t framesRendered() const;

    // Copies up to `frames` frames from frame `from` on; fewer at the end of
    // what is rendered so far. Returns how many it copied.
    size_t copyFrames(size_t from, int16_t* stereo, size_t frames) const;
    // True once the tune, played up to `position`, has reached its last tick.
    bool endedAt(size_t position) const;
    // The frame the tune's last tick sounds at; all frames rendered while that is not known.
    size_t endFrame() const;
    bool finished() const;

private:
    static constexpr size_t kBlockFrames = 16384;
    using Block = std::unique_ptr<int16_t[]>;

    const std::vector<char> midi_;
    mutable std::mutex mutex_;
    // Fixed-size blocks: growing never moves what the audio thread reads.
    std::vector<Block> blocks_;
    size_t frames_ = 0;
    size_t endFrame_ = 0;
    bool endKnown_ = false;
    bool finished_ = false;
};
