// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/system.h"

// The primary screen's colour depth, as Qt reports it.
class QtDisplayInfo : public DisplayInfo {
public:
    int bitsPerPixel() override;
};
