// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Running a piece of a test in a child process: as an ordinary user, and
// watched for time and memory. A read that blocks for good or eats memory
// then fails its test instead of hanging or killing the whole run.
#include <functional>
#include <string>

namespace child {

// The user a test runs as root drops to, so that permissions bind: root may
// write any file. Empty when the machine has no such user.
std::string PlayerName();

// True when a child can run as an ordinary user: the tests do, or they run as
// root and the user above exists.
bool CanRunAsPlayer();

struct Outcome {
    bool finished = false;   // false: killed at the time limit, or crashed
    double seconds = 0;      // from the fork to the child's answer
    long peakGrowthKiB = 0;  // the child's peak resident memory above its start
    std::string answer;      // what the body returned
};

// Runs `body` in a forked child, as the player when `asPlayer` (see above),
// killed after `limitSeconds`.
Outcome Run(const std::function<std::string()>& body, bool asPlayer = false, double limitSeconds = 20);

}  // namespace child
