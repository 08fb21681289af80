// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_midi_synth.h"

#include <cerrno>
#include <cstring>

#include "platform/web/file_names.h"
#include "platform/web/web_bridge.h"

// sky_audio_open answers 0 when the page cannot make sound, and ENODEV carries that back as a
// Failure; an empty Failure means success.
Failure WebMidiSynth::open() {
    if (sky_audio_open() == 0) return Failure{ENODEV, "this browser offers no Web Audio"};
    return {};
}

Failure WebMidiSynth::load(const std::string& path) {
    // The page loads the tune by the name TuneName gives the path, and a 0 from it is reported as
    // the path not existing (ENOENT).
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
