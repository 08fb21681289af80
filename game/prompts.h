// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/input.h"

// The texts that tell the player which control to use. Each names the
// control of the device the player used last: the keyboard's key, the pad's
// button (Start for New Game, A for Space, a shoulder for Tab), or the label
// of the touch button. Every other device's text starts where the
// keyboard's does and fits the picture there.
enum class Prompt { Play, PressSpace, ToBonusSites, ToNormalSites, Continue };

struct PromptTexts {
    Prompt prompt;
    const char* keyboard;
    const char* pad;
    const char* touch;
};

inline constexpr PromptTexts kPromptTexts[] = {
    {Prompt::Play, "Press F2 to play", "Press Start to play", "Tap F2 to play"},
    {Prompt::PressSpace, "PRESS SPACE", "PRESS A", "TAP SPACE"},
    {Prompt::ToBonusSites, "Press Tab To Switch To The Bonus Jump Sites",
     "Press LB or RB To Switch To The Bonus Jump Sites", "Tap Tab To Switch To The Bonus Jump Sites"},
    {Prompt::ToNormalSites, "Press Tab To Switch The Normal Jump Sites",
     "Press LB or RB To Switch The Normal Jump Sites", "Tap Tab To Switch The Normal Jump Sites"},
    {Prompt::Continue, "Press Space To Continue...", "Press A To Continue...", "Tap Space To Continue..."},
};

constexpr const char* PromptText(Prompt prompt, InputDevice device) {
    for (const PromptTexts& texts : kPromptTexts) {
        if (texts.prompt != prompt) continue;
        switch (device) {
            case InputDevice::Pad: return texts.pad;
            case InputDevice::Touch: return texts.touch;
            case InputDevice::Keyboard: break;
        }
        return texts.keyboard;
    }
    return "";
}
