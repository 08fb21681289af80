// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/midi_synth.h"

// The General MIDI soundfont the game plays with. A fixed file, not the
// system's default-soundfont link, which moves when other soundfonts are installed.
inline constexpr const char* kGameSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// FluidSynth playing through SDL2 audio (SDL's dummy driver when no device opens).
// What keeps the tunes silent is said on `log`, from the game's thread or the renderer's.
std::unique_ptr<MidiSynth> makeFluidMidiSynth(Log& log, const std::string& soundFontPath = kGameSoundFont);
