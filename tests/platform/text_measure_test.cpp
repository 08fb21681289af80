// SPDX-License-Identifier: GPL-2.0-or-later
// The game's layout tests measure texts with the stand-in back buffer; the
// real font must never set a pixel outside what the stand-in measures.
#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "platform/qt/game_font.h"
#include "platform/qt/text_stamps.h"

namespace {

// The pixels a stamp sets, relative to the text's top-left corner.
QRect InkOf(const TextStamp& stamp) {
    QRect ink;
    for (int y = 0; y < stamp.mask.height(); ++y) {
        const uchar* row = stamp.mask.constScanLine(y);
        for (int x = 0; x < stamp.mask.width(); ++x) {
            if (row[x] >= 128) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(stamp.offset);
}

TEST(TextMeasure, TheStandInsBoxHoldsEveryPixelTheGamesFontSets) {
    TextStamps stamps;
    stamps.setFont(gameFont(12));
    std::vector<std::string> texts;
    std::string everyCharacter;
    for (char c = ' '; c <= '~'; ++c) {
        texts.emplace_back(1, c);
        everyCharacter += c;
    }
    texts.push_back(everyCharacter);
    for (const char* line : {"Press Tab To Switch To The Bonus Jump Sites", "NOT IN TARGETED LANDING AREA!",
                             "High Score: WWWWWWWWWW - 32767", "Altitude - 1410 Feet", "AVAVAV Ty To Wa yj j_"}) {
        texts.emplace_back(line);
    }
    for (const std::string& text : texts) {
        const QRect ink = InkOf(stamps.stamp(text));
        const Rect box = RecordingBackBuffer::textBox(0, 0, text);
        if (ink.isEmpty()) continue;  // the space
        EXPECT_TRUE(ink.left() >= box.Left && ink.top() >= box.Top && ink.right() < box.Right &&
                    ink.bottom() < box.Bottom)
            << '"' << text << "\": ink (" << ink.left() << ", " << ink.top() << ")-(" << ink.right() + 1 << ", "
            << ink.bottom() + 1 << "), measured (" << box.Left << ", " << box.Top << ")-(" << box.Right << ", "
            << box.Bottom << ")";
    }
}

}  // namespace
