// SPDX-License-Identifier: GPL-2.0-or-later
// A player who picked a faller recognises them in the air: each falling sprite
// wears its own main colour, and the same colour shows in that faller's portrait.
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <QHash>

namespace {

QRgb mainColour(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isKey(image.pixel(x, y))) ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

int countOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

TEST(FallerColours, EachSpriteHasItsOwnMainColourAndItsPortraitWearsIt) {
    const char* pairs[][2] = {{"cor_fall", "corvan"}, {"dar_fall", "darragh"}, {"kha_fall", "khanh"}};
    QList<QRgb> seen;
    for (const auto& [sprite, portrait] : pairs) {
        const QRgb colour = mainColour(loadPicture(sprite));
        EXPECT_FALSE(seen.contains(colour)) << sprite << " shares its main colour";
        seen.append(colour);
        EXPECT_GE(countOf(loadPicture(portrait), colour), 40) << portrait << " does not wear " << sprite << "'s colour";
    }
}

}  // namespace
