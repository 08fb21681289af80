// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/geometry.h"

// Text colours the screens draw with.
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kPureBlue = 0xFF0000;
