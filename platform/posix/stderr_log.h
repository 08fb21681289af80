// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <mutex>

#include "platform/log.h"

// The log on standard error, one whole line at a time, from any thread.
class StderrLog : public Log {
public:
    void write(const std::string& line) override;

private:
    std::mutex mutex_;
};

// The log on standard error for a part made without one (a test, a tool).
Log& StandardErrorLog();
