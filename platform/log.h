// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

// The developer's log: lines for whoever runs the game from a terminal (a
// sound device that will not open, a stale file that cannot be deleted). The
// player's own messages go through MessageBoxes instead.
//
// `write` may be called from any thread (the tune renderer reports a sound
// font that will not load from its own): every implementation keeps each
// line whole and in order.
class Log {
public:
    virtual ~Log() = default;
    // One line, without its line end.
    virtual void write(const std::string& line) = 0;
};
