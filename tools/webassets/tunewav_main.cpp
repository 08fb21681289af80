// SPDX-License-Identifier: GPL-2.0-or-later
// Renders the game's tunes to WAV files for the browser version, with the
// desktop's own renderer: the same soundfont, gain and sample rate, and the
// same ring-out after the last note. Also writes a small JSON table saying
// where each tune's last tick sounds, which is where the desktop counts the
// tune as finished and the title theme starts again.
//   tunewav <sound folder> <table.json> <tune name>...
#include <fluidsynth.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/fluid/fluid_midi_synth.h"
#include "platform/fluid/midi_file_reader.h"
#include "platform/fluid/tune_recording.h"
#include "platform/fluid/tune_renderer.h"
#include "platform/posix/stderr_log.h"
#include "tools/webassets/wav_file.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr auto kRenderPoll = std::chrono::milliseconds(20);

struct RenderedTune {
    std::vector<int16_t> stereo;
    size_t endFrame = 0;
};

bool render(TuneRenderer& renderer, const std::string& midiPath, RenderedTune& tune) {
    std::vector<char> midi;
    if (const Failure failure = readMidiFile(midiPath, midi)) {
        std::cerr << "tunewav: " << failure.description << "\n";
        return false;
    }
    auto recording = std::make_shared<TuneRecording>(std::move(midi));
    renderer.render(recording, true);
    // The renderer works on its own thread and says nothing when done.
    while (!recording->finished()) std::this_thread::sleep_for(kRenderPoll);
    const size_t frames = recording->framesRendered();
    if (frames == 0) {
        std::cerr << "tunewav: " << midiPath << " rendered to nothing\n";
        return false;
    }
    tune.stereo.resize(2 * frames);
    recording->copyFrames(0, tune.stereo.data(), frames);
    tune.endFrame = recording->endFrame();
    return true;
}

std::string seconds(size_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(frames) / kSampleRate);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: tunewav <sound folder> <table.json> <tune name>...\n";
        return 2;
    }
    if (!fluid_is_soundfont(kGameSoundFont)) {
        std::cerr << "tunewav: the soundfont " << kGameSoundFont << " is missing\n";
        return 1;
    }
    const std::string folder = argv[1];
    StderrLog log;
    TuneRenderer renderer(kGameSoundFont, kSampleRate, log);
    std::ostringstream table;
    table << "{";
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        RenderedTune tune;
        if (!render(renderer, folder + "/" + name + ".mid", tune)) return 1;
        std::string problem;
        if (!tunewav::writeWav(folder + "/" + name + ".wav", tune.stereo, kSampleRate, problem)) {
            std::cerr << "tunewav: " << problem << "\n";
            return 1;
        }
        table << (i > 3 ? ",\n " : "\n ") << "\"" << name << "\": {\"file\": \"" << name
              << ".opus\", \"endSeconds\": " << seconds(tune.endFrame)
              << ", \"seconds\": " << seconds(tune.stereo.size() / 2) << "}";
    }
    table << "\n}\n";
    std::ofstream out(argv[2], std::ios::trunc);
    out << table.str();
    out.close();
    if (!out) {
        std::cerr << "tunewav: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
