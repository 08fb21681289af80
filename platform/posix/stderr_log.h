// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/log.h"

// The log on standard error, one line at a time.
class StderrLog : public Log {
public:
    void write(const std::string& line) override;
};
