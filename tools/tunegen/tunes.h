// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <vector>

// The game's three tunes as standard MIDI file bytes, the same bytes on every run.

// A bright fanfare of five seconds in C major under the maker's logo.
std::vector<uint8_t> composeLogoTune();
// The title theme in G major, 72 seconds: intro, theme, theme, bridge, theme.
// It ends on the tonic with a drum fill, so the title screen can restart it.
std::vector<uint8_t> composeTitleTune();
// A short closing cadence in G major (vi-IV-V-I) played at touchdown, about 6.3 seconds.
std::vector<uint8_t> composeEndTune();
