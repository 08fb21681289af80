// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

// What every fallible operation of the platform and the game's storage
// answers: no failure (number 0), or the system's error number with words
// that name the file or device and the reason. It must be looked at: a
// failure dropped on the floor is a fault the compiler reports.
struct [[nodiscard]] Failure {
    int number = 0;
    std::string description;

    explicit operator bool() const { return number != 0; }
};
