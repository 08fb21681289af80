// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fluid/tune_recording.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kChannels = 2;
}

// Frames go into fixed blocks of kBlockFrames stereo pairs, and a new block opens whenever frames_
// sits on a block boundary, so frames already stored never move. For example, 25 frames arriving
// 10 short of a boundary fill those 10 and start a new block with 15.
void TuneRecording::append(const int16_t* stereo, size_t frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        const size_t inBlock = frames_ % kBlockFrames;
        if (inBlock == 0) blocks_.push_back(std::make_unique<int16_t[]>(kBlockFrames * kChannels));
        const size_t count = std::min(frames, kBlockFrames - inBlock);
        std::memcpy(blocks_.back().get() + inBlock * kChannels, stereo, count * kChannels * sizeof(int16_t));
        stereo += count * kChannels;
        frames -= count;
        frames_ += count;
    }
}

void TuneRecording::markEnd(size_t frame) {
    std::lock_guard lock(mutex_);
    endFrame_ = frame;
    endKnown_ = true;
}

void TuneRecording::finish() {
    std::lock_guard lock(mutex_);
    // An end set earlier by markEnd stands; otherwise the tune ends at the last frame rendered.
    if (!endKnown_) endFrame_ = frames_;
    endKnown_ = true;
    finished_ = true;
}

// Drops every frame and the end, so the recording can be rendered again from frame zero.
void TuneRecording::restart() {
    std::lock_guard lock(mutex_);
    blocks_.clear();
    frames_ = endFrame_ = 0;
    endKnown_ = finished_ = false;
}

size_t TuneRecording::framesRendered() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

size_t TuneRecording::copyFrames(size_t from, int16_t* stereo, size_t frames) const {
    std::lock_guard lock(mutex_);
    size_t copied = 0;
    // Stops at frames_, so it answers fewer frames than asked when rendering has not reached them
    // yet.
    while (copied < frames && from < frames_) {
        const size_t inBlock = from % kBlockFrames;
        const size_t count = std::min({frames - copied, kBlockFrames - inBlock, frames_ - from});
        std::memcpy(stereo + copied * kChannels, blocks_[from / kBlockFrames].get() + inBlock * kChannels,
                    count * kChannels * sizeof(int16_t));
        copied += count;
        from += count;
    }
    return copied;
}

bool TuneRecording::endedAt(size_t position) const {
    std::lock_guard lock(mutex_);
    // Stays false while the end is unknown, however far the position has gone.
    return endKnown_ && position >= endFrame_;
}

size_t TuneRecording::endFrame() const {
    std::lock_guard lock(mutex_);
    // Until the end is known, this answers the frames rendered so far.
    return endKnown_ ? endFrame_ : frames_;
}

bool TuneRecording::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}
