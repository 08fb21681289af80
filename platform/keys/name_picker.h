// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <string>

#include "platform/keys/pad_commands.h"

// The name box's letter picker, for a pad (and the arrow keys): Up and Down
// run the character at the current place through A-Z, space, 0-9 and then
// every other character a name may hold; Left and Right move between the
// name's places, up to one past its end while it is shorter than a name may
// be. The name is UTF-8, its place counted in characters.
struct NamePick {
    std::string name;
    size_t place = 0;
};

// The picker's order of characters, as Unicode code points.
const std::u32string& PickerOrder();

// The name and place after one press; Accept and Cancel change nothing.
NamePick PickStep(const NamePick& now, PadKey key);
