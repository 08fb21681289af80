// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

// Stereo 16-bit samples pulled by SDL2's audio thread. It opens the desktop's
// sound device, or SDL's "dummy" driver when none opens: the dummy pulls
// samples at the real pace and discards them, so whatever renders into it keeps
// its timing on a machine without sound.
class SdlAudioOutput {
public:
    // Fills `frames` interleaved left/right pairs; runs on SDL's audio thread.
    using Renderer = void (*)(void* context, int16_t* stereo, int frames);

    SdlAudioOutput() = default;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput();

    // Opens the device paused. False, with a reason, when not even the dummy driver opens.
    bool open(Renderer renderer, void* context, std::string& reason);
    // Starts pulling samples.
    void start();
    int sampleRate() const { return sampleRate_; }
    // Empty when the real device opened; otherwise why it did not.
    const std::string& deviceFailure() const { return deviceFailure_; }
    // While locked, the renderer does not run: state it reads may be swapped.
    void lock();
    void unlock();
    // Waits for the renderer to return, then releases the device.
    void close();

private:
    bool openWithDriver(const char* driver, std::string& reason);
    static void pull(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int sampleRate_ = 0;
    Renderer renderer_ = nullptr;
    void* context_ = nullptr;
    std::string deviceFailure_;
};

// Holds the audio lock for one scope.
class AudioLock {
public:
    explicit AudioLock(SdlAudioOutput& output) : output_(output) { output_.lock(); }
    ~AudioLock() { output_.unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SdlAudioOutput& output_;
};
