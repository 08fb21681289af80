// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/posix_process.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// Nothing else runs: no destructors, no handlers, no close requests.
void PosixProcessControl::endProgram(int exitCode) {
    if (beforeEnd) beforeEnd();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
