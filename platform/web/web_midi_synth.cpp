#include "platform/web/web_midi_synth.h"

#include <cerrno>
#include <cstring>

#include "platform/web/web_bridge.h"

std::string TuneName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

Failure WebMidiSynth::open() {
    if (sky_audio_open() == 0) return Failure{ENODEV, "this browser offers no Web Audio"};
    return {};
}

Failure WebMidiSynth::load(const std::string& path) {
    if (sky_audio_load(TuneName(path).c_str()) == 0) {
        return Failure{ENOENT, "cannot open " + path + ": " + std::strerror(ENOENT)};
    }
    return {};
}

void WebMidiSynth::prepare(const std::string& path) { sky_audio_prepare(TuneName(path).c_str()); }

void WebMidiSynth::play() { sky_audio_play(); }

void WebMidiSynth::stop() { sky_audio_stop(); }

bool WebMidiSynth::isPlaying() { return sky_audio_playing() != 0; }

void WebMidiSynth::close() { sky_audio_close(); }
