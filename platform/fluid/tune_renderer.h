// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <fluidsynth/types.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/fluid/tune_recording.h"
#include "platform/log.h"

// Renders tunes into recordings on a thread of its own, far faster than they
// play, so the audio thread only copies. The thread loads the soundfont when
// the first tune is asked for: starting the renderer never waits for it. Until a tune's frames are ready
// its playback waits, silent; a synthesiser that cannot start renders every
// tune as silence, said once on the log.
class TuneRenderer {
public:
    // `log` hears, from the renderer's thread, why the tunes stay silent.
    TuneRenderer(std::string soundFontPath, int sampleRate, Log& log);
    ~TuneRenderer();
    TuneRenderer(const TuneRenderer&) = delete;
    TuneRenderer& operator=(const TuneRenderer&) = delete;

    // Asks for `recording` to be rendered. A tune wanted `now` (it is about to
    // play) goes before every other, and cuts short one only prepared, which
    // starts again afterwards. A finished recording needs nothing.
    void render(const std::shared_ptr<TuneRecording>& recording, bool now);

private:
    static fluid_settings_t* makeSettings(int sampleRate);
    void run();
    bool createSynth();
    void releaseSynth();
    std::shared_ptr<TuneRecording> next();
    // Puts a tune in the waiting line once; the lock is held.
    void requeue(const std::shared_ptr<TuneRecording>& recording);
    // False when cut short by a tune wanted now; the recording is then emptied.
    bool renderTune(TuneRecording& recording);
    bool tuneOver(fluid_player_t* player) const;
    bool shouldGiveWay(const TuneRecording& recording);

    const std::string soundFontPath_;
    const int sampleRate_;
    Log& log_;
    fluid_settings_t* settings_ = nullptr;  // made before the thread starts, released by it
    fluid_synth_t* synth_ = nullptr;        // renderer thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<TuneRecording>> waiting_;
    std::shared_ptr<TuneRecording> wantedNow_;
    std::shared_ptr<TuneRecording> rendering_;
    bool quit_ = false;

    std::thread thread_;  // last: it starts once everything above exists
};
