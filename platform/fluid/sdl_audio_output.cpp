// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fluid/sdl_audio_output.h"

#include <SDL.h>

namespace {

constexpr int kWantedRate = 44100;
constexpr int kChannels = 2;
// About 46 ms at 44.1 kHz: short enough that a stop is heard at once and the
// end of a tune is seen promptly; the audio thread only copies from a
// recording, and wakes half as often as with 1024.
constexpr Uint16 kBufferFrames = 2048;

}  // namespace

SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open(Renderer renderer, void* context, std::string& reason) {
    if (device_ != 0) return true;
    renderer_ = renderer;
    context_ = context;
    // Otherwise SDL takes over SIGINT and SIGTERM, and the game could no longer be interrupted.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    deviceFailure_.clear();
    if (openWithDriver(nullptr, deviceFailure_)) return true;
    if (openWithDriver("dummy", reason)) return true;
    reason = deviceFailure_ + "; dummy audio driver: " + reason;
    return false;
}

bool SdlAudioOutput::openWithDriver(const char* driver, std::string& reason) {
    if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The override is for this attempt only: a later open tries the real device again.
    if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        reason = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioOutput::pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts format and channels for us; only the rate may differ, and the synthesiser follows it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate_ = obtained.freq;
    return true;
}

void SdlAudioOutput::pull(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->renderer_(output->context_, reinterpret_cast<int16_t*>(stream),
                      bytes / static_cast<int>(kChannels * sizeof(int16_t)));
}

void SdlAudioOutput::start() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioOutput::unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
