// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/stderr_log.h"

#include <cstdio>

void StderrLog::write(const std::string& line) {
    // The lock keeps lines from different threads whole, and the flush puts each line out before
    // the next starts.
    const std::lock_guard<std::mutex> hold(mutex_);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

Log& StandardErrorLog() {
    static StderrLog log;
    return log;
}
