// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>

#include "platform/system.h"

// Ends the process at once, as Exit Game does.
class PosixProcessControl : public ProcessControl {
public:
    [[noreturn]] void endProgram(int exitCode) override;

    // What must still reach the disk when the program ends: runs first.
    std::function<void()> beforeEnd;
};
